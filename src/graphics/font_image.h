// The stroked-font image: how a font is laid out in memory when it is
// registered with registerfarfont, and the checks that make it safe to use.
//
// Layout, little-endian:
//   0   4  signature "STRK"
//   4   4  internal font name, e.g. "TRIP"
//   8   1  first character code
//   9   1  glyph count n (codes first .. first + n - 1)
//  10   1  cap height: font units from baseline up to the cap line
//  11   1  descender: font units from baseline down to the descender line
//  12   2  stroke data length L
//  14   n  advance width of each glyph, font units
//  14+n 2n offset of each glyph's commands in the stroke data
//  14+3n L stroke data: per glyph a run of 3-byte commands, ended by op 0:
//          op (0 end, 1 move to, 2 draw to), x (int8, font units right of the
//          glyph's origin), y (int8, font units above the baseline)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

struct stroke_font {
    std::array<char, 4> name{};
    std::uint8_t first = 0;
    std::uint8_t count = 0;
    std::uint8_t cap_height = 0;
    std::uint8_t descender = 0;
    std::span<const std::uint8_t> widths;
    std::span<const std::uint8_t> offsets;   // 2 bytes per glyph
    std::span<const std::uint8_t> strokes;
};

inline constexpr std::uint8_t STROKE_END = 0;
inline constexpr std::uint8_t STROKE_MOVE = 1;
inline constexpr std::uint8_t STROKE_DRAW = 2;

// Checks an image and describes it; nothing when it is malformed (short,
// wrong signature, offsets or command runs outside the stroke data, unknown ops).
std::optional<stroke_font> parse_font_image(std::span<const std::uint8_t> image);

// Advance width of a character code, 0 outside the font.
inline int glyph_width(const stroke_font& font, std::uint8_t code) {
    const unsigned index = static_cast<unsigned>(code - font.first);  // below `first`: very large
    return index < font.widths.size() ? font.widths[index] : 0;       // a width for each of `count` codes
}

// The commands of a character code's glyph, ending at its op-0 command;
// empty outside the font.
std::span<const std::uint8_t> glyph_strokes(const stroke_font& font, std::uint8_t code);

// The same without looking for the end first: from the glyph's first
// command to the end of the stroke data, for a reader that stops at the
// end command itself.
std::span<const std::uint8_t> glyph_commands(const stroke_font& font, std::uint8_t code);
