/*
 * Turns a pattern of lit sub-pixels into the character that draws it, and that character into
 * UTF-8. A glyph set fixes the grid of a cell, and the mask, row by row from the upper left, picks
 * the character by table or by arithmetic on code points. The table of encoded glyphs is built
 * from those same functions on first use, so both ways of asking agree.
 */
#include "glyphs.h"

#include <algorithm>
#include <array>

namespace term {

namespace {

constexpr char32_t SPACE = U' ';
constexpr char32_t FULL_BLOCK = U'\u2588';

// Indexed by the mask itself: bit 0 is the upper half, bit 1 the lower.
constexpr std::array<char32_t, 4> HALF_BLOCKS{SPACE, U'\u2580', U'\u2584', FULL_BLOCK};

// Bits: upper left 1, upper right 2, lower left 4, lower right 8.
constexpr std::array<char32_t, 16> QUADRANTS{
    SPACE,      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', FULL_BLOCK,
};

// The sextant block counts the patterns in binary order but leaves out the
// four that already exist: none, left half, right half and all.
constexpr char32_t SEXTANT_FIRST = U'\U0001FB00';
constexpr unsigned SEXTANT_LEFT = 0b010101;
constexpr unsigned SEXTANT_RIGHT = 0b101010;
constexpr unsigned SEXTANT_ALL = 0b111111;
constexpr char32_t LEFT_HALF = U'\u258C';
constexpr char32_t RIGHT_HALF = U'\u2590';

char32_t sextant(unsigned mask) {
    if (mask == 0) return SPACE;
    if (mask == SEXTANT_LEFT) return LEFT_HALF;
    if (mask == SEXTANT_RIGHT) return RIGHT_HALF;
    if (mask == SEXTANT_ALL) return FULL_BLOCK;
    // Each left-out half below the mask moves its character down by one, besides the one for the
    // empty pattern. Mask 20 gives offset 19 and mask 22 gives 22 - 1 - 1 = 20, so the code points
    // run on without a gap.
    const unsigned skipped = (mask > SEXTANT_LEFT) + (mask > SEXTANT_RIGHT);
    return SEXTANT_FIRST + mask - 1 - skipped;
}

// Braille numbers its dots down the left column, down the right, then the
// bottom pair: the row-major sub-pixel order mapped onto dot bits.
constexpr char32_t BRAILLE_BLANK = U'\u2800';
constexpr std::array<unsigned, 8> BRAILLE_DOT{0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80};

char32_t braille(unsigned mask) {
    // A plain space, not the blank braille pattern, as in the other sets.
    if (mask == 0) return SPACE;
    unsigned dots = 0;
    // Mask 0b11, the top pair, gives dots 0x01 and 0x08, so U+2809.
    for (std::size_t i = 0; i < BRAILLE_DOT.size(); ++i)
        if (mask & (1u << i)) dots |= BRAILLE_DOT[i];
    return BRAILLE_BLANK + dots;
}

}  // namespace

CellShape cell_shape(GlyphSet set) {
    switch (set) {
        case GlyphSet::half_blocks: return {1, 2};
        case GlyphSet::quadrants: return {2, 2};
        case GlyphSet::sextants: return {2, 3};
        case GlyphSet::braille: return {2, 4};
    }
    return {};
}

char32_t glyph(GlyphSet set, unsigned mask) {
    switch (set) {
        // Bits beyond the cell are dropped, which keeps the index inside the table: mask 5 reads
        // as 1, the upper half.
        case GlyphSet::half_blocks: return HALF_BLOCKS[mask & 0x3];
        case GlyphSet::quadrants: return QUADRANTS[mask & 0xF];
        case GlyphSet::sextants: return sextant(mask & SEXTANT_ALL);
        case GlyphSet::braille: return braille(mask & 0xFF);
    }
    return SPACE;
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Three bytes hold 4, 6 and 6 bits: U+2588 becomes E2 96 88.
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::span<const Utf8> glyphs_utf8(GlyphSet set) {
    constexpr std::size_t MOST_MASKS = 1u << 8;
    using Table = std::array<Utf8, MOST_MASKS>;
    // Indexed by the enumerator's value, so the sets must stay numbered 0 to 3. Being static, it
    // outlives every span handed out.
    static const std::array<Table, 4> tables = [] {
        std::array<Table, 4> made{};
        for (const GlyphSet s : {GlyphSet::half_blocks, GlyphSet::quadrants, GlyphSet::sextants, GlyphSet::braille}) {
            Table& table = made[static_cast<std::size_t>(s)];
            for (unsigned mask = 0; mask < (1u << cell_shape(s).count()); ++mask) {
                std::string bytes;
                append_utf8(bytes, glyph(s, mask));
                Utf8& utf8 = table[mask];
                // Fits, as append_utf8 writes at most four bytes.
                std::copy(bytes.begin(), bytes.end(), utf8.bytes.begin());
                utf8.size = static_cast<std::uint8_t>(bytes.size());
            }
        }
        return made;
    }();
    // Cut to the set's own masks, 4 for half blocks and 64 for sextants; the entries past them
    // stay empty.
    return std::span(tables[static_cast<std::size_t>(set)]).first(1u << cell_shape(set).count());
}

}  // namespace term
