// The mark drawn in shades: full ink under the pen, the square's colour away
// from it, shades between at the pen's edge.
#include "mark_raster.h"

#include <gtest/gtest.h>

namespace {

constexpr pc::Rgb SQUARE{0x10, 0x20, 0x30};
constexpr pc::Rgb INK{0xFF, 0xFF, 0x55};

TEST(MarkRaster, APenAcrossTheSquareInksTheRowsUnderItAndNoOthers) {
    // A line along y = 0.5 with a pen 4 px wide in a 16 px square: rows 6 to 9.
    icon::Mark mark;
    mark.strokes = {{{0.0, 0.5}, {1.0, 0.5}}};
    const pc::Screen picture = icon::mark_picture(mark, 16, 4.0 / 16, SQUARE, INK);
    ASSERT_EQ(picture.width, 16);
    ASSERT_EQ(picture.height, 16);
    EXPECT_EQ(picture.palette[0], SQUARE);
    EXPECT_EQ(picture.palette[15], INK);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(picture.pixels[y * 16 + x], y >= 6 && y <= 9 ? 15 : 0) << x << "," << y;
}

TEST(MarkRaster, APenEdgeWithinAPixelShadesItBetween) {
    // A pen 1 px wide centred on a pixel boundary covers half of each pixel beside it.
    icon::Mark mark;
    mark.strokes = {{{0.5, 0.0}, {0.5, 1.0}}};
    const pc::Screen picture = icon::mark_picture(mark, 16, 1.0 / 16, SQUARE, INK);
    const int left = picture.pixels[8 * 16 + 7], right = picture.pixels[8 * 16 + 8];
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 15);
    EXPECT_EQ(left, right);
    EXPECT_EQ(picture.pixels[8 * 16 + 5], 0);
}

}  // namespace
