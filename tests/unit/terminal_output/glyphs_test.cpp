/*
 * Checks the mapping from a cell's bit mask to the character that draws it, and that character's
 * UTF-8 bytes. Known pairs fix the order of the bits, a sweep over all masks shows that no two
 * share a character, and the table from glyphs_utf8 is held against glyph and append_utf8 for
 * every mask.
 */
#include "glyphs.h"

#include <set>

#include <gtest/gtest.h>

namespace term {
namespace {

struct KnownGlyph {
    GlyphSet set;
    unsigned mask;
    char32_t code;
};

void PrintTo(const KnownGlyph& g, std::ostream* os) {
    *os << "set " << static_cast<int>(g.set) << " mask " << g.mask;
}

class KnownGlyphs : public ::testing::TestWithParam<KnownGlyph> {};

TEST_P(KnownGlyphs, MaskShowsAsCharacter) {
    EXPECT_EQ(static_cast<std::uint32_t>(glyph(GetParam().set, GetParam().mask)),
              static_cast<std::uint32_t>(GetParam().code));
}

// Bits run row by row from the top left. The sextant block leaves out the empty, left-half,
// right-half and full patterns, so codes shift after each gap: mask 20 is U+1FB00 + 19, mask 22 is
// + 20 because 21 is the left half, and mask 62 is + 59. Braille numbers its dots down the
// columns, so bit 1, the top right dot, becomes U+2808 and not U+2802.
INSTANTIATE_TEST_SUITE_P(Glyphs, KnownGlyphs, ::testing::Values(
    KnownGlyph{GlyphSet::half_blocks, 0b01, U'\u2580'}, KnownGlyph{GlyphSet::half_blocks, 0b10, U'\u2584'},
    KnownGlyph{GlyphSet::half_blocks, 0b11, U'\u2588'}, KnownGlyph{GlyphSet::quadrants, 0b0001, U'\u2598'},
    KnownGlyph{GlyphSet::quadrants, 0b1001, U'\u259A'}, KnownGlyph{GlyphSet::quadrants, 0b1110, U'\u259F'},
    KnownGlyph{GlyphSet::quadrants, 0b0101, U'\u258C'}, KnownGlyph{GlyphSet::sextants, 0b000001, U'\U0001FB00'},
    KnownGlyph{GlyphSet::sextants, 0b010100, U'\U0001FB13'}, KnownGlyph{GlyphSet::sextants, 0b010110, U'\U0001FB14'},
    KnownGlyph{GlyphSet::sextants, 0b010101, U'\u258C'}, KnownGlyph{GlyphSet::sextants, 0b101010, U'\u2590'},
    KnownGlyph{GlyphSet::sextants, 0b111110, U'\U0001FB3B'}, KnownGlyph{GlyphSet::sextants, 0b111111, U'\u2588'},
    KnownGlyph{GlyphSet::braille, 0b00000001, U'\u2801'}, KnownGlyph{GlyphSet::braille, 0b00000010, U'\u2808'},
    KnownGlyph{GlyphSet::braille, 0b01000000, U'\u2840'}, KnownGlyph{GlyphSet::braille, 0b11111111, U'\u28FF'}));

class EveryGlyphSet : public ::testing::TestWithParam<GlyphSet> {};

TEST_P(EveryGlyphSet, EachPatternHasItsOwnCharacterAndTheEmptyOneIsASpace) {
    // One bit per sub-cell: 2 give 4 patterns, 8 give 256. The set drops duplicates, so its size
    // equals this number just when all characters differ.
    const unsigned patterns = 1u << cell_shape(GetParam()).count();
    std::set<char32_t> seen;
    for (unsigned mask = 0; mask < patterns; ++mask) seen.insert(glyph(GetParam(), mask));
    EXPECT_EQ(seen.size(), patterns);
    // For braille this means a plain space, not the blank pattern U+2800.
    EXPECT_EQ(glyph(GetParam(), 0), U' ');
}

INSTANTIATE_TEST_SUITE_P(Sets, EveryGlyphSet, ::testing::Values(GlyphSet::half_blocks, GlyphSet::quadrants,
                                                                 GlyphSet::sextants, GlyphSet::braille));

TEST(Utf8, EncodesEveryLength) {
    std::string out;
    // These take one, two, three and four bytes, appended to the same string, so a call that
    // overwrote earlier text would fail as well.
    for (const char32_t code : {U'A', U'\u00E9', U'\u2588', U'\U0001FB00'}) append_utf8(out, code);
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x88\xF0\x9F\xAC\x80");
}

TEST(GlyphsUtf8, EveryMaskOfEverySetIsItsGlyphInUtf8) {
    for (const GlyphSet set : {GlyphSet::half_blocks, GlyphSet::quadrants, GlyphSet::sextants, GlyphSet::braille}) {
        const auto table = glyphs_utf8(set);
        // The loop below runs to the table's own size, so a short table would pass unnoticed
        // without this check.
        ASSERT_EQ(table.size(), 1u << cell_shape(set).count());
        for (unsigned mask = 0; mask < table.size(); ++mask) {
            std::string expected;
            append_utf8(expected, glyph(set, mask));
            EXPECT_EQ(table[mask].view(), expected) << static_cast<int>(set) << " " << mask;
        }
    }
}

}  // namespace
}  // namespace term
