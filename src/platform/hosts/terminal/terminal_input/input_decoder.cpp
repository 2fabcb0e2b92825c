/*
 * Turns the terminal's raw bytes into key and reply events. decode_byte hands each byte to the
 * handler of the decoder's current stage; the handlers gather a sequence in `pending` and return
 * to ground once it is complete or broken. A byte that breaks a sequence is decoded afresh, not
 * lost. All state lives in the decoder, so a sequence may be split over several decode_input
 * calls. When the input falls silent while input_pending is true, expire_input settles what is
 * held.
 */
#include "input_decoder.h"

#include <algorithm>
#include <string_view>

#include "pc_keys.h"
#include "sequence_keys.h"

namespace term {
namespace {

using Stage = InputDecoder::Stage;
using events = std::vector<InputEvent>;

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t BEL = 0x07;
constexpr std::uint8_t STRING_TERMINATOR = 0x9C;  // 8-bit ST
constexpr std::size_t INTRODUCER_LENGTH = 2;      // ESC and the byte after it

void emit_key(events& out, std::uint16_t key) { out.push_back({InputEvent::Kind::key, key, {}}); }

void reset(InputDecoder& d) {
    d.at = Stage::ground;
    d.pending.clear();
    d.overflowed = false;
    d.escape_first = false;
    d.utf8_remaining = 0;
}

// Past the bound, bytes are dropped but the stage stays, so an overlong sequence is still consumed
// to its end and its tail is not taken for typed keys.
void keep(InputDecoder& d, std::uint8_t b, std::size_t bound) {
    if (d.pending.size() < bound) {
        d.pending.push_back(static_cast<char>(b));
    } else {
        d.overflowed = true;
    }
}

std::uint8_t byte_at(const std::string& s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// UTF-8: the continuation bytes a lead byte announces, 0 for any other byte.
std::uint8_t continuation_count(std::uint8_t b) {
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms, and bytes above
    // 0xF4 because they would lead past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) return 1;
    if (b >= 0xE0 && b <= 0xEF) return 2;
    if (b >= 0xF0 && b <= 0xF4) return 3;
    return 0;
}

bool is_continuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

// Whether b continues the character begun in bytes; the second byte is
// narrowed to rule out overlong forms, surrogates and code points past U+10FFFF.
bool continues_character(const std::string& bytes, std::uint8_t b) {
    if (!is_continuation(b)) return false;
    if (bytes.size() > 1) return true;
    switch (byte_at(bytes, 0)) {
        case 0xE0: return b >= 0xA0;
        case 0xED: return b <= 0x9F;
        case 0xF0: return b >= 0x90;
        case 0xF4: return b <= 0x8F;
        default: return true;
    }
}

char32_t decode_character(const std::string& bytes) {
    // The mask strips the length bits of the lead byte. For 0xC3 0xA9 it is 0x7F >> 2 = 0x1F,
    // which leaves 3; then 3 << 6 | 0x29 gives 0xE9.
    char32_t value = byte_at(bytes, 0) & (0x7Fu >> bytes.size());
    for (std::size_t i = 1; i < bytes.size(); ++i) value = (value << 6) | (byte_at(bytes, i) & 0x3Fu);
    return value;
}

// Bytes that turned out not to form a character become one key each, with the raw byte as the key
// value.
void emit_pending_bytes(const InputDecoder& d, events& out) {
    for (std::size_t i = 0; i < d.pending.size(); ++i) emit_key(out, byte_at(d.pending, i));
}

// The first ESC of a pair, once the second turned out not to begin a key: Esc.
void release_first_escape(InputDecoder& d, events& out) {
    if (d.escape_first) emit_key(out, pc::ESC_KEY);
    d.escape_first = false;
}

// The lookups were already told of a first ESC, so a key meaning accounts for it and no separate
// Esc is sent. For a reply or an unknown sequence the Esc goes out first, to keep the order of
// arrival. The reset comes last because it clears both `pending` and `escape_first`.
void finish(InputDecoder& d, SequenceMeaning meaning, events& out) {
    if (d.overflowed) meaning = {};
    if (meaning.what == SequenceMeaning::Kind::key) {
        emit_key(out, meaning.key);
    } else {
        release_first_escape(d, out);
        if (meaning.what == SequenceMeaning::Kind::reply)
            out.push_back({InputEvent::Kind::reply, 0, std::move(d.pending)});
    }
    reset(d);
}

// A sequence that ends before it is complete: ESC + introducer alone is
// Alt+introducer, anything longer is dropped.
void cut_off(InputDecoder& d, events& out) {
    release_first_escape(d, out);
    if (d.pending.size() == INTRODUCER_LENGTH && !d.overflowed)
        emit_key(out, pc::text_key_code(byte_at(d.pending, 1), {.alt = true}));
    reset(d);
}

// Declared ahead because continue_string_escape, which decode_byte calls, feeds a byte back into
// it.
void decode_byte(InputDecoder& d, std::uint8_t b, events& out);

void begin(InputDecoder& d, std::uint8_t b, events& out) {
    if (b == ESC) {
        d.at = Stage::escape;
        d.pending.assign(1, static_cast<char>(b));
    } else if (std::uint8_t continuations = continuation_count(b)) {
        d.at = Stage::utf8;
        d.pending.assign(1, static_cast<char>(b));
        d.utf8_remaining = continuations;
    } else {
        // A byte from 0x80 up that cannot lead a character is passed on as its own value.
        emit_key(out, b < 0x80 ? pc::text_key_code(b, {}) : b);
    }
}

void continue_character(InputDecoder& d, std::uint8_t b, events& out) {
    // The byte that breaks the character may begin something itself, so it starts again from
    // ground: 0xC3 followed by "a" gives the key 0xC3 and then "a".
    if (!continues_character(d.pending, b)) {
        emit_pending_bytes(d, out);
        reset(d);
        begin(d, b, out);
        return;
    }
    d.pending.push_back(static_cast<char>(b));
    if (--d.utf8_remaining == 0) {
        emit_key(out, pc::text_key_code(decode_character(d.pending), {}));
        reset(d);
    }
}

void after_escape(InputDecoder& d, std::uint8_t b, events& out) {
    switch (b) {
        // The stage stays at escape and `pending` still holds a single ESC. Of three ESCs in a row
        // the first is released as Esc, and the last two remain a pair.
        case ESC:
            release_first_escape(d, out);
            d.escape_first = true;
            return;
        case '[': d.at = Stage::control; break;
        case 'O': d.at = Stage::ss3; break;
        case 'P': case ']': case '_': d.at = Stage::string; break;
        default:
            // Must precede the reset, which would forget the first ESC. ESC ESC x gives Esc and
            // then Alt+x.
            release_first_escape(d, out);
            reset(d);
            if (b < 0x80) {
                emit_key(out, pc::text_key_code(b, {.alt = true}));
            } else {
                begin(d, b, out);  // Alt has no PC code past ASCII
            }
            return;
    }
    d.pending.push_back(static_cast<char>(b));
}

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter_or_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }
bool is_ss3_parameter(std::uint8_t b) { return b >= '0' && b <= ';'; }

// rxvt ends ESC [ number with $ for Shift; elsewhere $ is an intermediate byte.
bool ends_rxvt_shift(const InputDecoder& d, std::uint8_t b) {
    // At least one digit is required, and nothing but digits. So ESC [ 2 3 $ ends here, while in
    // ESC [ ? 1 ; 2 $ y the "$" is kept and the "y" ends the sequence.
    if (b != '$' || d.overflowed || d.pending.size() == INTRODUCER_LENGTH) return false;
    return std::all_of(d.pending.begin() + INTRODUCER_LENGTH, d.pending.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view body(const InputDecoder& d) { return std::string_view(d.pending).substr(INTRODUCER_LENGTH); }

void continue_control(InputDecoder& d, std::uint8_t b, events& out) {
    // Tested before is_final, since "[" lies in the final range too and would end the sequence
    // here.
    if (b == '[' && d.pending.size() == INTRODUCER_LENGTH) {
        d.at = Stage::linux_function_key;
        d.pending.push_back(static_cast<char>(b));
    } else if (is_final(b) || ends_rxvt_shift(d, b)) {
        keep(d, b, MAX_CONTROL_LENGTH);
        finish(d, csi_meaning(body(d), d.escape_first), out);
    } else if (is_parameter_or_intermediate(b)) {
        keep(d, b, MAX_CONTROL_LENGTH);
    } else {
        // Reached by control bytes and bytes from 0x7F up. An ESC in the middle of a sequence thus
        // drops the unfinished one and starts a new one.
        cut_off(d, out);
        begin(d, b, out);
    }
}

void continue_ss3(InputDecoder& d, std::uint8_t b, events& out) {
    if (is_final(b)) {
        keep(d, b, MAX_CONTROL_LENGTH);
        finish(d, ss3_meaning(body(d), d.escape_first), out);
    } else if (is_ss3_parameter(b)) {
        keep(d, b, MAX_CONTROL_LENGTH);
    } else {
        cut_off(d, out);
        begin(d, b, out);
    }
}

void continue_linux_function_key(InputDecoder& d, std::uint8_t b, events& out) {
    if (is_final(b)) {
        // The final byte goes straight to the lookup and is not added to `pending`.
        finish(d, linux_function_key_meaning(static_cast<char>(b), d.escape_first), out);
    } else {
        // `pending` holds three bytes at this stage, so cut_off drops them and sends no Alt+[.
        cut_off(d, out);
        begin(d, b, out);
    }
}

bool ends_string(const InputDecoder& d, std::uint8_t b) {
    // BEL ends only strings begun with ESC ]. Index 1 exists because after_escape stores the
    // introducer on entering the string stage.
    if (b == BEL) return byte_at(d.pending, 1) == ']';
    return b == STRING_TERMINATOR && d.utf8_remaining == 0;
}

void continue_string(InputDecoder& d, std::uint8_t b, events& out) {
    // This ESC is not stored yet: only the next byte shows whether it belongs to the terminator or
    // begins a new key.
    if (b == ESC) {
        d.at = Stage::string_escape;
        return;
    }
    if (ends_string(d, b)) {
        keep(d, b, MAX_STRING_LENGTH);
        finish(d, {SequenceMeaning::Kind::reply, 0}, out);
        return;
    }
    // Follow UTF-8 text so that a 0x9C continuing a character is not taken for ST.
    if (is_continuation(b) && d.utf8_remaining > 0) {
        --d.utf8_remaining;
    } else {
        // A lead byte sets the count anew and any other byte sets it to 0, so a broken character
        // cannot hide a later terminator.
        d.utf8_remaining = continuation_count(b);
    }
    keep(d, b, MAX_STRING_LENGTH);
}

void continue_string_escape(InputDecoder& d, std::uint8_t b, events& out) {
    if (b == '\\') {
        keep(d, ESC, MAX_STRING_LENGTH);
        keep(d, b, MAX_STRING_LENGTH);
        finish(d, {SequenceMeaning::Kind::reply, 0}, out);
        return;
    }
    // The string is given up and the withheld ESC is replayed from ground. That puts the stage at
    // escape, so the next byte must go through decode_byte, not begin: an ESC [ A that interrupts
    // a string is still read whole.
    cut_off(d, out);
    begin(d, ESC, out);
    decode_byte(d, b, out);
}

void decode_byte(InputDecoder& d, std::uint8_t b, events& out) {
    switch (d.at) {
        case Stage::ground: begin(d, b, out); return;
        case Stage::utf8: continue_character(d, b, out); return;
        case Stage::escape: after_escape(d, b, out); return;
        case Stage::control: continue_control(d, b, out); return;
        case Stage::ss3: continue_ss3(d, b, out); return;
        case Stage::linux_function_key: continue_linux_function_key(d, b, out); return;
        case Stage::string: continue_string(d, b, out); return;
        case Stage::string_escape: continue_string_escape(d, b, out); return;
    }
}

}  // namespace

// Events are appended to `out`; what it already holds stays.
void decode_input(InputDecoder& decoder, std::span<const std::uint8_t> bytes, std::vector<InputEvent>& out) {
    for (std::uint8_t b : bytes) decode_byte(decoder, b, out);
}

// True while bytes are held whose meaning depends on what follows.
bool input_pending(const InputDecoder& decoder) { return decoder.at != Stage::ground; }

// Leaves the decoder at ground from every stage, so the next byte starts afresh.
void expire_input(InputDecoder& decoder, std::vector<InputEvent>& out) {
    switch (decoder.at) {
        case Stage::ground:
            return;
        case Stage::utf8:
            emit_pending_bytes(decoder, out);
            reset(decoder);
            return;
        case Stage::escape:
            // After ESC ESC and silence this sends the first Esc, and the line below sends the
            // second.
            release_first_escape(decoder, out);
            emit_key(out, pc::ESC_KEY);
            reset(decoder);
            return;
        case Stage::string_escape:
            // The string ended at the silence, as a lone ESC does: that ESC,
            // with no terminator's end after it, is the Esc key.
            cut_off(decoder, out);
            emit_key(out, pc::ESC_KEY);
            return;
        // ESC [ followed by silence becomes Alt+[, whereas ESC [ 1 is dropped.
        case Stage::control:
        case Stage::ss3:
        case Stage::linux_function_key:
        case Stage::string:
            cut_off(decoder, out);
            return;
    }
}

}  // namespace term
