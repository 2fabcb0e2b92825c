// The screen's palette indices become opaque RGBA bytes, row after row.
#include "rgba_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RgbaFrame, EachPixelTakesItsPaletteColourOpaque) {
    pc::Screen screen;
    screen.graphics = true;
    screen.width = 3;
    screen.height = 1;
    screen.pixels = {0, 5, 15};
    screen.palette[5] = {0x11, 0x22, 0x33};
    screen.palette[15] = {0xFF, 0xFE, 0xFD};
    std::vector<std::uint8_t> out(100, 0xAB);  // an earlier, larger frame's
    host::rgba_pixels(screen, out);
    const std::vector<std::uint8_t> expected{0, 0, 0, 0xFF, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFE, 0xFD, 0xFF};
    EXPECT_EQ(out, expected);
}

}  // namespace
