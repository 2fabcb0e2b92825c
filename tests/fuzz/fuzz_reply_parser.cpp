// Fuzzes the reply parser, on the data as one reply and on every reply the
// input decoder finds in the data: no crash, every value within its bounds,
// a reply cut short of its final byte never accepted, and the fold of all of
// them well formed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "input_decoder.h"
#include "reply_parser.h"
#include "terminal_caps.h"

namespace {

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG and the fuzzer
// sees a failure as a crash.
void require(bool ok) {
    if (!ok) std::abort();
}

bool in_bounds(int n) { return n >= 0 && n <= term::MAX_REPLY_NUMBER; }
// Stricter than in_bounds: a reported height, width, row or column count of 0 must never come out
// of the parser.
bool is_size(int n) { return n > 0 && n <= term::MAX_REPLY_NUMBER; }

// Alternatives without a branch here, the empty std::monostate among them, pass unchecked.
void check_value(const term::TerminalReply& reply) {
    std::visit(
        [](const auto& value) {
            using type = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<type, term::DeviceAttributes>) {
                // Worked out again from the parameters, so the flag must be neither missing nor
                // set without cause.
                bool sixel = false;
                require(!value.params.empty());
                for (int p : value.params) {
                    require(in_bounds(p));
                    sixel = sixel || p == term::SIXEL_ATTRIBUTE;
                }
                require(sixel == value.sixel);
            } else if constexpr (std::is_same_v<type, term::TerminalName>) {
                require(!value.name.empty() && value.name.size() <= term::MAX_TERMINAL_NAME_LENGTH);
                // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or
                // unsigned (above 0x7E).
                for (char c : value.name) require(c >= 0x20 && c <= 0x7E);
            } else if constexpr (std::is_same_v<type, term::KittyKeyboardFlags>) {
                require(in_bounds(value.flags));
            } else if constexpr (std::is_same_v<type, term::TextAreaPixels> ||
                                 std::is_same_v<type, term::CellPixels>) {
                require(is_size(value.height) && is_size(value.width));
            } else if constexpr (std::is_same_v<type, term::SizeCells>) {
                require(is_size(value.rows) && is_size(value.cols));
            }
        },
        reply);
}

term::TerminalReply parse_checked(std::string_view bytes) {
    term::TerminalReply reply = term::parse_reply(bytes);
    check_value(reply);
    // The match on ESC [ means there are at least two bytes, so size() - 1 cannot wrap.
    if (!std::holds_alternative<std::monostate>(reply) && bytes.starts_with("\x1b["))
        require(std::holds_alternative<std::monostate>(term::parse_reply(bytes.substr(0, bytes.size() - 1))));
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    parse_checked(std::string_view(reinterpret_cast<const char*>(data), size));

    term::InputDecoder decoder;
    std::vector<term::InputEvent> events;
    term::decode_input(decoder, std::span<const std::uint8_t>(data, size), events);
    std::vector<term::TerminalReply> replies;
    // Replies the parser did not recognise are kept too, so the fold also meets std::monostate
    // entries.
    for (const term::InputEvent& event : events)
        if (event.type == term::InputEvent::Kind::reply) replies.push_back(parse_checked(event.reply));

    const term::TerminalCaps caps = term::fold_replies(replies);
    require(caps.name.size() <= term::MAX_TERMINAL_NAME_LENGTH);
    // Uses in_bounds, not is_size: 0 is allowed here, though a SizeCells reply itself must be
    // positive.
    require(in_bounds(caps.rows) && in_bounds(caps.cols));
    return 0;
}
