// The icon's mark: the glyph's strokes centred in the square, its larger
// side the chosen share of it.
#include "glyph_mark.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "triplex_font.h"

namespace {

TEST(GlyphMark, TheGlyphIsCentredAndSpansTheChosenShareOfTheSquare) {
    const auto font = parse_font_image(triplex_font_image());
    ASSERT_TRUE(font);
    const icon::Mark mark = icon::glyph_mark(*font, 'S', 0.8);
    // Without points the starting bounds would stay, and their sums, 1 + 0, would pass both
    // centring checks below.
    ASSERT_FALSE(mark.strokes.empty());
    // The bounds start inside out, so points within the unit square pull them in to the glyph's
    // own edges.
    double left = 1, right = 0, top = 1, bottom = 0;
    for (const auto& line : mark.strokes)
        for (const auto& p : line) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        }
    EXPECT_NEAR(std::max(right - left, bottom - top), 0.8, 1e-9);
    // Equal margins make opposite edges sum to 1: a side of 0.8 runs from 0.1 to 0.9.
    EXPECT_NEAR(left + right, 1.0, 1e-9);
    EXPECT_NEAR(top + bottom, 1.0, 1e-9);
    EXPECT_GT(mark.font_unit, 0);
}

TEST(GlyphMark, TheGlyphIsUprightAsTheFontDrawsIt) {
    // The T's bar is at the top of the glyph, its stem below it.
    const auto font = parse_font_image(triplex_font_image());
    ASSERT_TRUE(font);
    const icon::Mark mark = icon::glyph_mark(*font, 'T', 0.8);
    double widest_top = 0, widest_bottom = 0;
    for (const auto& line : mark.strokes)
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const double width = std::abs(line[k + 1].x - line[k].x);
            // Here y grows downwards, so small values are the top. Both ends must lie in the band,
            // which leaves out segments running down out of it.
            if (line[k].y < 0.3 && line[k + 1].y < 0.3) widest_top = std::max(widest_top, width);
            if (line[k].y > 0.7 && line[k + 1].y > 0.7) widest_bottom = std::max(widest_bottom, width);
        }
    EXPECT_GT(widest_top, 0.5);
    // An upside-down T would have its wide bar in the lower band and fail here.
    EXPECT_LT(widest_bottom, widest_top);
}

TEST(GlyphMark, ACodeWithoutStrokesGivesNone) {
    const auto font = parse_font_image(triplex_font_image());
    ASSERT_TRUE(font);
    EXPECT_TRUE(icon::glyph_mark(*font, ' ', 0.8).strokes.empty());
}

}  // namespace
