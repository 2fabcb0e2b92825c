// The picture's whole-number scale and place, and the 4:3 stretch of the
// screens of fewer lines.
#include "picture_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PictureFit, TheLargestWholeScaleThatFits) {
    struct Case {
        int width, height, screen_width, scale;
    };
    constexpr Case CASES[] = {
        {1920, 1040, 640, 2},   // VGA on a 1080-line desktop, its frame taken off
        {1920, 1040, 800, 1},   // the Video Seven's 800 x 600: 1200 lines do not fit
        {1920, 1040, 720, 1},   // Hercules: 4:3 is 1440 x 1080
        {1440, 1080, 720, 2},
        {1280, 959, 640, 1},    // one line short of 2x
        {1280, 960, 640, 2},
        {3840, 2160, 640, 4},
        {300, 200, 640, 1},     // too small for any: 1, clipped
    };
    for (const Case& c : CASES)
        EXPECT_EQ(window::largest_scale(c.width, c.height, c.screen_width), c.scale)
            << c.width << " x " << c.height << " for " << c.screen_width;
}

TEST(PictureFit, CentresThePictureAt4To3) {
    const window::PictureFit fit = window::fit_picture(1500, 1000, 720);
    EXPECT_EQ(fit.scale, 1);
    EXPECT_EQ(fit.width, 720);
    EXPECT_EQ(fit.height, 540);
    EXPECT_EQ(fit.x, 390);
    EXPECT_EQ(fit.y, 230);
}

TEST(PictureFit, ScalesAcrossByWholePixelsAndMapsRowsDown) {
    // A screen 2 pixels wide and 3 rows high, shown 2x across and 8 rows
    // down: row y shows row y * 3 / 8.
    const std::vector<std::uint8_t> rgba{
        1, 1, 1, 1, 2, 2, 2, 2,  //
        3, 3, 3, 3, 4, 4, 4, 4,  //
        5, 5, 5, 5, 6, 6, 6, 6,
    };
    const window::PictureFit fit{.scale = 2, .x = 0, .y = 0, .width = 4, .height = 8};
    std::vector<std::uint8_t> out;
    window::scale_picture(rgba, 2, 3, fit, out);
    ASSERT_EQ(out.size(), 4u * 4u * 8u);
    constexpr int EXPECTED_ROWS[] = {0, 0, 0, 1, 1, 1, 2, 2};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out[(y * 4 + x) * 4], 1 + 2 * EXPECTED_ROWS[y] + x / 2) << "at " << x << ", " << y;
}

}  // namespace
