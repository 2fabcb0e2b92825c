/*
 * Encodes sample screens as PNG images, decodes them again and compares the result with the
 * screens, pixel by pixel. Each case pairs a kind of screen with a layout that says how far it is
 * grown and where it sits on the canvas. The expected colour is worked out from the layout, with
 * host::source_row choosing the screen line. A separate test covers layouts that are refused or
 * cut off at the foot.
 */
#include "png.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "picture_shape.h"
#include "png_decode.h"
#include "sample_screen.h"

namespace term {
namespace {

enum class Sample { saying, random, blue_background, seventeen_colours };

struct LayoutCase {
    const char* name;
    Sample sample;
    int screen_width, screen_height;
    // In order: scale across, rows the grown screen takes, canvas width and height, then left and
    // top edge. {1, 480, 800, 496, 80, 8} centres 640 x 480 on 800 x 496.
    PngLayout layout;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Index 0 blue, and the sixteen indices' colours all different: black and
// sixteen others.
pc::Screen seventeen_colours(int width, int height) {
    pc::Screen s = sample::black_screen(width, height);
    for (std::size_t i = 0; i < s.palette.size(); ++i) s.palette[i] = {static_cast<std::uint8_t>(16 * i + 15), 0x40, 0};
    // 7 has no factor in common with 16 and i / 13 shifts the pattern, so neighbours differ and
    // all sixteen indices turn up within the first 25 pixels.
    for (std::size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 16);
    // Has to follow the direct writes to the pixels, or the screen's summary would not describe
    // them.
    pc::summarise_pixels(s);
    return s;
}

pc::Screen screen_of(const LayoutCase& c) {
    switch (c.sample) {
    case Sample::saying: return sample::saying_screen(c.screen_width, c.screen_height);
    case Sample::random: return sample::random_screen(c.screen_width, c.screen_height, 3);
    case Sample::blue_background: return sample::random_screen(c.screen_width, c.screen_height, 4, true);
    case Sample::seventeen_colours: return seventeen_colours(c.screen_width, c.screen_height);
    }
    return {};
}

class PngLayouts : public testing::TestWithParam<LayoutCase> {};

// Each pixel of the canvas shows the screen pixel it is grown from, or
// index 0 outside the grown screen.
TEST_P(PngLayouts, ShowTheScreenGrownOnItsCanvas) {
    const LayoutCase& c = GetParam();
    const pc::Screen screen = screen_of(c);
    const PngLayout& l = c.layout;
    EncoderScratch scratch;
    const std::span<const std::uint8_t> png = indexed_png(image_of(screen), l, scratch);
    const Image image = decode_png({png.begin(), png.end()});
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.width, l.width);
    ASSERT_EQ(image.height, l.height);
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x) {
            const int px = x - l.left, py = y - l.top;
            const bool inside = px >= 0 && px < screen.width * l.scale && py >= 0 && py < l.rows;
            // Columns grow by a whole factor, so division finds the source: with left 3 and scale
            // 2, x = 8 gives px = 5, column 2. Rows may grow by a fraction, as 348 lines to 1080
            // rows.
            const std::uint8_t index =
                inside ? screen.pixels[static_cast<std::size_t>(host::source_row(py, screen.height, l.rows)) * screen.width + px / l.scale]
                       : 0;
            // Colours are compared, not indices, so the PNG may number its palette differently.
            // The assertion ends the test at the first wrong pixel.
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * l.width + x], screen.palette[index]) << x << "," << y;
        }
}

// Left edges such as 130 and 3, and odd widths such as 41, 77 and 1287, fall inside a byte when
// pixels are packed several to a byte.
INSTANTIATE_TEST_SUITE_P(Layouts, PngLayouts, testing::Values(
    LayoutCase{"AsItIs", Sample::saying, 640, 480, {1, 480, 640, 480, 0, 0}},
    LayoutCase{"OnCellsAt1x", Sample::saying, 640, 480, {1, 480, 800, 496, 80, 8}},
    LayoutCase{"OnCellsAt2x", Sample::saying, 640, 480, {2, 960, 1600, 976, 160, 8}},
    LayoutCase{"StretchedAt1x", Sample::saying, 640, 350, {1, 480, 648, 494, 4, 7}},
    LayoutCase{"StretchedAt2x", Sample::saying, 720, 348, {2, 1080, 1440, 1080, 0, 0}},
    LayoutCase{"OffByBitsAt1x", Sample::saying, 640, 480, {1, 480, 900, 494, 130, 7}},
    LayoutCase{"OffByBitsAt2x", Sample::saying, 640, 480, {2, 960, 1287, 963, 3, 1}},
    LayoutCase{"At3x", Sample::saying, 640, 200, {3, 1440, 1920, 1440, 0, 0}},
    LayoutCase{"NarrowAt1x", Sample::random, 37, 20, {1, 20, 41, 23, 1, 2}},
    LayoutCase{"NarrowAt2x", Sample::random, 37, 20, {2, 40, 77, 41, 3, 0}},
    LayoutCase{"ManyColours", Sample::random, 640, 480, {2, 960, 1288, 976, 4, 8}},
    LayoutCase{"InkBackground", Sample::blue_background, 320, 200, {2, 400, 648, 416, 5, 9}},
    LayoutCase{"SeventeenColours", Sample::seventeen_colours, 52, 31, {2, 62, 113, 64, 3, 1}}));

TEST(Png, RefusesAnImageGrownPastItsCanvasAndLeavesOutRowsPastItsFoot) {
    const pc::Screen screen = sample::saying_screen(64, 48);
    EncoderScratch scratch;
    // 64 pixels at 2x from column 3 end at 131, one past the width of 130.
    EXPECT_THROW(indexed_png(image_of(screen), {2, 96, 130, 96, 3, 0}, scratch), std::invalid_argument);
    EXPECT_THROW(indexed_png(image_of(screen), {1, 48, 64, 48, -1, 0}, scratch), std::invalid_argument);
    // 48 rows on a canvas of 40: the last 8 are dropped without an exception.
    const std::span<const std::uint8_t> png = indexed_png(image_of(screen), {1, 48, 64, 40, 0, 0}, scratch);
    const Image image = decode_png({png.begin(), png.end()});
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.height, 40);
}

}  // namespace
}  // namespace term
