// The capture tool's icons: a screen shrunk into a square, centred on black.
#include <gtest/gtest.h>

#include "icon.h"

namespace {

// The colour given to index 1; it differs from black, so lit rows and margins can be told apart.
constexpr pc::Rgb YELLOW{0xFF, 0xFF, 0x55};

// A screen lit all over in index 1, so that the icon shows where it went.
pc::Screen lit_screen(int width, int height) {
    pc::Screen screen;
    screen.graphics = true;
    screen.width = width;
    screen.height = height;
    screen.pixels.assign(static_cast<std::size_t>(width) * height, 1);
    screen.palette[1] = YELLOW;
    pc::summarise_pixels(screen);
    return screen;
}

// A screen size, the icon's side, and the band of icon rows the screen should fill.
struct IconCase {
    const char* name;
    int screen_width;
    int screen_height;
    int size;
    int first_lit_row;
    int lit_rows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IconCase.
void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

class Icon : public testing::TestWithParam<IconCase> {};

// Each row must be one colour across the full width: yellow inside the band, black above and below
// it.
TEST_P(Icon, HoldsTheScreenAcrossItsWidthCentredOnBlack) {
    const IconCase& c = GetParam();
    const term::Picture icon = icon_picture(lit_screen(c.screen_width, c.screen_height), c.size);
    ASSERT_EQ(icon.width, c.size);
    ASSERT_EQ(icon.height, c.size);
    for (int y = 0; y < c.size; ++y) {
        const pc::Rgb expected = y >= c.first_lit_row && y < c.first_lit_row + c.lit_rows ? YELLOW : pc::Rgb{};
        int matching = 0;
        // Adds 1 for each pixel of the expected colour, so a single wrong pixel leaves the count
        // short of the icon's size.
        for (int x = 0; x < c.size; ++x) matching += icon.palette[icon.at(x, y)] == expected;
        ASSERT_EQ(matching, c.size) << "row " << y;
    }
}

// Height is size x screen height / screen width, rounded down, and the margin is half the rest,
// rounded down. For 640 x 480 at 30 that is 22.5, so 22 rows from row (30 - 22) / 2 = 4; for 720 x
// 348 at 64 it is 30 rows from row 17.
INSTANTIATE_TEST_SUITE_P(Screens, Icon,
                         testing::Values(IconCase{"vga_48", 640, 480, 48, 6, 36},
                                         IconCase{"vga_odd_band_30", 640, 480, 30, 4, 22},
                                         IconCase{"hercules_64", 720, 348, 64, 17, 30},
                                         IconCase{"video7_256", 800, 600, 256, 32, 192}),
                         [](const testing::TestParamInfo<IconCase>& test) { return test.param.name; });

}  // namespace
