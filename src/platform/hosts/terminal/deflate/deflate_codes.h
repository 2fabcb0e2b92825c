// The deflate format's codes for lengths and distances (RFC 1951, 3.2.5)
// and its fixed Huffman codes (3.2.6), as the bits a writer that fills
// bytes from their least significant bit puts down.
#pragma once

#include <array>
#include <cstdint>

namespace term::deflate {

inline constexpr int MIN_MATCH = 3;
inline constexpr int MAX_MATCH = 258;
inline constexpr std::uint32_t WINDOW = 32768;
inline constexpr int END_OF_BLOCK = 256;
inline constexpr int LITERAL_LENGTH_SYMBOLS = 286;
inline constexpr int DISTANCE_SYMBOLS = 30;
// No Huffman code is longer than this many bits.
inline constexpr int LONGEST_CODE = 15;

// Bits to put down, first bit lowest, and how many.
struct Bits {
    std::uint32_t value = 0;
    int count = 0;
};

inline constexpr std::array<std::uint8_t, 256> REVERSED_BYTES = [] {
    std::array<std::uint8_t, 256> out{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (int i = 0; i < 8; ++i) out[byte] |= static_cast<std::uint8_t>((byte >> i & 1) << (7 - i));
    return out;
}();

// A Huffman code (at most 16 bits) is sent from its most significant bit.
constexpr std::uint32_t reversed(std::uint32_t code, int length) {
    const std::uint32_t sixteen = static_cast<std::uint32_t>(REVERSED_BYTES[code & 0xFF]) << 8 | REVERSED_BYTES[code >> 8 & 0xFF];
    return sixteen >> (16 - length);
}

// The fixed code of a literal/length symbol (0 to 287).
constexpr Bits fixed_symbol(int symbol) {
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

inline constexpr std::array<int, 29> LENGTH_BASE{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<int, 29> LENGTH_EXTRA{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<int, 30> DISTANCE_BASE{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                   33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<int, 30> DISTANCE_EXTRA{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code (0 to 28: symbol 257 on) of a match's length, 3 to 258.
constexpr int length_code(int length) {
    int code = 28;
    while (LENGTH_BASE[code] > length) --code;
    return code;
}

inline constexpr std::array<std::uint8_t, MAX_MATCH + 1> LENGTH_CODES = [] {
    std::array<std::uint8_t, MAX_MATCH + 1> out{};
    for (int length = MIN_MATCH; length <= MAX_MATCH; ++length) out[length] = static_cast<std::uint8_t>(length_code(length));
    return out;
}();

// The code (0 to 29) of a match's distance, 1 to 32768, found by search.
constexpr int searched_distance_code(std::uint32_t distance) {
    int code = 29;
    while (static_cast<std::uint32_t>(DISTANCE_BASE[code]) > distance) --code;
    return code;
}

// Past 256 every code's distances start one past a multiple of 128, so the
// codes of distances 1 to 256 and then of each 128 of them fill one table.
inline constexpr std::array<std::uint8_t, 512> DISTANCE_CODES = [] {
    std::array<std::uint8_t, 512> out{};
    for (std::uint32_t i = 0; i < 256; ++i) out[i] = static_cast<std::uint8_t>(searched_distance_code(i + 1));
    for (std::uint32_t i = 2; i < 256; ++i) out[256 + i] = static_cast<std::uint8_t>(searched_distance_code(i * 128 + 1));
    return out;
}();

constexpr int distance_code(std::uint32_t distance) {
    return DISTANCE_CODES[distance <= 256 ? distance - 1 : 256 + ((distance - 1) >> 7)];
}

// A length or distance code's symbol and the extra bits that say how far
// past the code's base the value is.
constexpr Bits with_extra(Bits symbol, std::uint32_t past_base, int extra_bits) {
    return {symbol.value | past_base << symbol.count, symbol.count + extra_bits};
}

inline constexpr std::array<Bits, 288> FIXED_SYMBOLS = [] {
    std::array<Bits, 288> out{};
    for (int symbol = 0; symbol < 288; ++symbol) out[symbol] = fixed_symbol(symbol);
    return out;
}();

// Distance codes in the fixed code are five bits each.
inline constexpr std::array<Bits, DISTANCE_SYMBOLS> FIXED_DISTANCES = [] {
    std::array<Bits, DISTANCE_SYMBOLS> out{};
    for (int code = 0; code < DISTANCE_SYMBOLS; ++code) out[code] = {reversed(code, 5), 5};
    return out;
}();

}  // namespace term::deflate
