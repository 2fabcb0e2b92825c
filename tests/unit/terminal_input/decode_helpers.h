// Small helpers for feeding the decoder in tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input_decoder.h"

namespace term {

// gtest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// InputEvent.
inline void PrintTo(const InputEvent& event, std::ostream* os) {
    if (event.type == InputEvent::Kind::key) {
        *os << "key 0x" << std::hex << event.key << std::dec;
        return;
    }
    *os << "reply \"";
    for (char c : event.reply) {
        // Without the cast a signed char of 0x9C would be negative and print as ffffff9c instead
        // of 9c.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            *os << c;
        } else {
            *os << "\\x" << std::hex << static_cast<int>(b) << std::dec;
        }
    }
    *os << '"';
}

}  // namespace term

namespace term_cases {

// The span refers to the text without copying it, so the text must outlive it. The length comes
// from the view, so zero bytes are kept.
inline std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline term::InputEvent key(std::uint16_t code) { return {term::InputEvent::Kind::key, code, {}}; }
inline term::InputEvent reply(std::string_view bytes) { return {term::InputEvent::Kind::reply, 0, std::string(bytes)}; }

using events = std::vector<term::InputEvent>;

// The caller keeps the decoder, so a sequence can be fed in pieces over several calls.
inline events decode(term::InputDecoder& decoder, std::string_view text) {
    events out;
    term::decode_input(decoder, bytes_of(text), out);
    return out;
}

// Starts from a new decoder, so nothing carries over between calls.
inline events decode(std::string_view text) {
    term::InputDecoder decoder;
    return decode(decoder, text);
}

}  // namespace term_cases
