// Fuzzes the input decoder. The data is read twice:
// 1. As raw terminal input, fed in pieces whose sizes come from the data:
//    the events may not depend on the pieces, no key is 0 or past 0x1FF,
//    replies start with ESC, the pending sequence stays bounded.
// 2. As a script stringing together plain bytes, keys, replies and UTF-8
//    characters from the test tables, a lone ESC before a silence, and raw
//    garbage before a silence. Every event is then known exactly, so plain
//    bytes must come out as themselves, in order, replies never as keys, and
//    after garbage and a silence the decoder must be back in step.
//
// Data: byte 0 picks how many piece sizes follow (0-7), then those sizes,
// then the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decoder_cases.h"
#include "input_decoder.h"
#include "pc_keys.h"

namespace {

using events = std::vector<term::InputEvent>;

constexpr std::size_t max_piece_sizes = 8;
constexpr std::size_t max_piece = 16;
constexpr std::uint16_t last_key_code = 0x1FF;

void require(bool ok) {
    if (!ok) std::abort();
}

term::InputEvent key(std::uint16_t code) { return {term::InputEvent::Kind::key, code, {}}; }

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void check_sane(const events& out) {
    for (const term::InputEvent& event : out) {
        if (event.type == term::InputEvent::Kind::key) {
            require(event.key != 0 && event.key <= last_key_code);
        } else {
            require(!event.reply.empty() && event.reply.front() == '\x1b');
            require(event.reply.size() <= term::MAX_STRING_LENGTH);
        }
    }
}

// Feeds bytes in pieces of the given sizes, cycled; one piece if none.
struct Feeder {
    std::span<const std::uint8_t> piece_sizes;
    std::size_t next_size = 0;

    void feed(term::InputDecoder& decoder, std::string_view bytes, events& out) {
        while (!bytes.empty()) {
            std::size_t size = bytes.size();
            if (!piece_sizes.empty()) size = piece_sizes[next_size++ % piece_sizes.size()] % max_piece + 1;
            size = std::min(size, bytes.size());
            term::decode_input(decoder, bytes_of(bytes.substr(0, size)), out);
            require(decoder.pending.size() <= term::MAX_STRING_LENGTH);
            require(term::input_pending(decoder) || decoder.pending.empty());
            bytes.remove_prefix(size);
        }
    }
};

void check_raw(std::string_view body, std::span<const std::uint8_t> piece_sizes) {
    term::InputDecoder whole;
    events whole_events;
    Feeder{}.feed(whole, body, whole_events);

    term::InputDecoder pieces;
    events piece_events;
    Feeder{piece_sizes}.feed(pieces, body, piece_events);

    require(whole_events == piece_events);
    require(term::input_pending(whole) == term::input_pending(pieces));
    term::expire_input(whole, whole_events);
    term::expire_input(pieces, piece_events);
    require(whole_events == piece_events);
    require(!term::input_pending(whole));
    check_sane(whole_events);
}

struct Reader {
    std::string_view data;
    std::size_t at = 0;

    bool done() const { return at >= data.size(); }
    std::uint8_t byte() { return at < data.size() ? static_cast<std::uint8_t>(data[at++]) : 0; }
    std::size_t index(std::size_t count) { return ((std::size_t{byte()} << 8) | byte()) % count; }
};

struct Segment {
    std::string bytes;
    std::optional<events> expected;  // none: garbage, checked for sanity only
    bool silence_after = false;
};

constexpr std::uint8_t esc = 0x1B;

Segment plain_run(Reader& r) {
    Segment s;
    s.expected.emplace();
    const std::size_t length = r.byte() % max_piece + 1;
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t b = r.byte() & 0x7F;
        if (b == esc) b = 0x7F;
        s.bytes.push_back(static_cast<char>(b));
        s.expected->push_back(key(b == 0 ? pc::CTRL_AT_KEY : b));
    }
    return s;
}

Segment table_key(const term_cases::KeyCase& c) { return {std::string(c.bytes), events{key(c.key)}, false}; }

Segment next_segment(Reader& r) {
    switch (r.byte() % 6) {
        case 0: return plain_run(r);
        case 1: return table_key(term_cases::key_cases[r.index(term_cases::key_cases.size())]);
        case 2: return table_key(term_cases::utf8_cases[r.index(term_cases::utf8_cases.size())]);
        case 3: {
            const std::string_view bytes = term_cases::reply_cases[r.index(term_cases::reply_cases.size())];
            return {std::string(bytes), events{{term::InputEvent::Kind::reply, 0, std::string(bytes)}}, false};
        }
        case 4: return {"\x1b", events{key(pc::ESC_KEY)}, true};
        default: {
            Segment garbage{{}, std::nullopt, true};
            const std::size_t length = r.byte() % (2 * max_piece) + 1;
            for (std::size_t i = 0; i < length && !r.done(); ++i) garbage.bytes.push_back(static_cast<char>(r.byte()));
            return garbage;
        }
    }
}

void run_script(const std::vector<Segment>& script, std::span<const std::uint8_t> piece_sizes, events& all) {
    term::InputDecoder decoder;
    Feeder pieces{piece_sizes};
    for (const Segment& s : script) {
        events out;
        pieces.feed(decoder, s.bytes, out);
        if (s.silence_after) term::expire_input(decoder, out);
        require(!term::input_pending(decoder));
        check_sane(out);
        if (s.expected) require(out == *s.expected);
        all.insert(all.end(), out.begin(), out.end());
    }
}

void check_script(std::string_view body, std::span<const std::uint8_t> piece_sizes) {
    Reader r{body};
    std::vector<Segment> script;
    while (!r.done()) script.push_back(next_segment(r));
    events whole, pieces;
    run_script(script, {}, whole);
    run_script(script, piece_sizes, pieces);
    require(whole == pieces);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t sizes = std::min<std::size_t>(data[0] % max_piece_sizes, size - 1);
    const std::span<const std::uint8_t> piece_sizes(data + 1, sizes);
    const std::string_view body(reinterpret_cast<const char*>(data + 1 + sizes), size - 1 - sizes);
    check_raw(body, piece_sizes);
    check_script(body, piece_sizes);
    return 0;
}
