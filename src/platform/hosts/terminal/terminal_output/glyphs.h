// Character cells as small grids of sub-pixels, and the block or braille
// character that shows each pattern of lit sub-pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace term {

enum class GlyphSet {
    half_blocks,  // 1 x 2: U+2580 block elements
    quadrants,    // 2 x 2: U+2596-U+259F
    sextants,     // 2 x 3: U+1FB00 (Unicode 13)
    braille,      // 2 x 4: U+2800
};

struct CellShape {
    int columns = 1;
    int rows = 1;
    int count() const { return columns * rows; }
};

CellShape cell_shape(GlyphSet set);

// `mask` has bit (row * columns + column) set for each lit sub-pixel; no
// bit set gives a space.
char32_t glyph(GlyphSet set, unsigned mask);

void append_utf8(std::string& out, char32_t code);

// A character in UTF-8.
struct Utf8 {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};

// The UTF-8 of glyph(set, mask) for every mask of the set's cell, by mask:
// made once, for frames that write a glyph per cell.
std::span<const Utf8> glyphs_utf8(GlyphSet set);

}  // namespace term
