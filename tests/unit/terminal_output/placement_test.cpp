#include "placement.h"

#include <gtest/gtest.h>

namespace term {
namespace {

constexpr Surface PIXELS = Surface::pixels;
constexpr Surface PADDED = Surface::padded_pixels;
constexpr Surface CELLS = Surface::cells;

struct PlacementCase {
    Terminal terminal;
    Surface surface;
    PixelSize largest;
    Placement expected;  // its `cell` is not compared
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.terminal.size.columns << "x" << c.terminal.size.rows << " cells of " << c.terminal.cell.width << "x"
        << c.terminal.cell.height << (c.surface == PIXELS ? " pixels" : c.surface == PADDED ? " padded pixels" : " cells");
    if (c.largest.width > 0) *os << " within " << c.largest.width << "x" << c.largest.height;
}

class PlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTable, FitsCentredRectangle) {
    const PlacementCase& c = GetParam();
    const Placement p = place_picture(c.terminal, c.surface, c.largest);
    EXPECT_EQ(p.column, c.expected.column);
    EXPECT_EQ(p.row, c.expected.row);
    EXPECT_EQ(p.cells, c.expected.cells);
    EXPECT_EQ(p.pixels, c.expected.pixels);
    EXPECT_EQ(p.offset, c.expected.offset);
}

// An image placement's shape: 4:3, within the terminal and its largest
// image, off the last row, centred.
void expect_image_shape(const Terminal& t, Surface surface, PixelSize largest, const Placement& p) {
    EXPECT_EQ(p.pixels.width * 3, p.pixels.height * 4);
    EXPECT_LE(p.row + p.cells.rows, t.size.rows - 1);
    EXPECT_LE(p.column + p.cells.columns, t.size.columns);
    if (believable_limit(largest)) {
        EXPECT_LE(p.pixels.width, largest.width);
        EXPECT_LE(p.pixels.height, largest.height);
    }
    // The picture's middle is at most half a cell (images at a cell) or half
    // a pixel (padded images) from the middle of the rows it may use.
    const PixelSize cell = p.cell;
    const int across = 2 * (p.column * cell.width + p.offset.x) + p.pixels.width - t.size.columns * cell.width;
    const int down = 2 * (p.row * cell.height + p.offset.y) + p.pixels.height - (t.size.rows - 1) * cell.height;
    const bool at_cell = surface == Surface::pixels;
    EXPECT_LE(std::abs(across), at_cell ? cell.width : 1);
    EXPECT_LE(std::abs(down), at_cell ? cell.height : 1);
}

TEST_P(PlacementTable, ImagesAreExactlyFourThirdsWideCentredAndOffTheLastRow) {
    const PlacementCase& c = GetParam();
    const Placement p = place_picture(c.terminal, c.surface, c.largest);
    if (c.surface == CELLS || p.empty()) return;
    EXPECT_EQ(p.scale, 0);
    expect_image_shape(c.terminal, c.surface, c.largest, p);
}

constexpr PixelSize NO_LIMIT{};

INSTANTIATE_TEST_SUITE_P(Terminals, PlacementTable, ::testing::Values(
    // The last row stays free of images; heights are whole sixel bands.
    PlacementCase{{80, 24, 8, 16}, PIXELS, NO_LIMIT, {9, 0, {61, 23}, {488, 366}, {}, {}}},
    PlacementCase{{80, 24, 8, 16}, CELLS, NO_LIMIT, {8, 0, {64, 24}, {512, 384}, {}, {}}},
    PlacementCase{{200, 60, 8, 16}, PIXELS, NO_LIMIT, {21, 0, {157, 59}, {1256, 942}, {}, {}}},
    PlacementCase{{200, 60, 8, 16}, CELLS, NO_LIMIT, {20, 0, {160, 60}, {1280, 960}, {}, {}}},
    PlacementCase{{120, 40, 10, 20}, PIXELS, NO_LIMIT, {8, 0, {104, 39}, {1040, 780}, {}, {}}},
    // Unknown cell size: 8 x 16 pixels.
    PlacementCase{{80, 24, 0, 0}, PIXELS, NO_LIMIT, {9, 0, {61, 23}, {488, 366}, {}, {}}},
    PlacementCase{{80, 24, 0, 0}, CELLS, NO_LIMIT, {8, 0, {64, 24}, {512, 384}, {}, {}}},
    // Odd sizes and cells.
    PlacementCase{{101, 37, 9, 19}, PIXELS, NO_LIMIT, {0, 0, {101, 36}, {904, 678}, {}, {}}},
    PlacementCase{{101, 37, 9, 19}, CELLS, NO_LIMIT, {0, 0, {101, 36}, {909, 684}, {}, {}}},
    // Taller than 4:3: full width, centred top to bottom.
    PlacementCase{{40, 50, 8, 16}, PIXELS, NO_LIMIT, {0, 17, {40, 15}, {320, 240}, {}, {}}},
    PlacementCase{{40, 50, 8, 16}, CELLS, NO_LIMIT, {0, 17, {40, 15}, {320, 240}, {}, {}}},
    // The terminal's largest sixel image: xterm's 1000 x 1000 on a maximised
    // window (238 x 66 cells of 8 x 16), centred both ways to the nearest cell.
    PlacementCase{{238, 66, 8, 16}, PIXELS, {1000, 1000}, {56, 9, {125, 47}, {1000, 750}, {}, {}}},
    PlacementCase{{238, 66, 8, 16}, PIXELS, NO_LIMIT, {32, 0, {173, 65}, {1384, 1038}, {}, {}}},
    PlacementCase{{80, 24, 8, 16}, PIXELS, {1000, 1000}, {9, 0, {61, 23}, {488, 366}, {}, {}}},
    PlacementCase{{300, 90, 8, 16}, PIXELS, {1000, 400}, {117, 32, {66, 25}, {528, 396}, {}, {}}},
    // Padded images start inside a cell, centred to the pixel, and are
    // exactly 4:3 in pixels: at 100 x 38 cells of 9 x 19, 900 x 675 from 14
    // pixels down (an image starting at a cell is 896 x 672 over 100 x 36
    // cells, 900 x 684 pixels: stretched over them, 1.3 % too tall).
    PlacementCase{{100, 38, 9, 19}, PADDED, NO_LIMIT, {0, 0, {100, 37}, {900, 675}, {0, 14}, {}}},
    PlacementCase{{80, 24, 8, 16}, PADDED, NO_LIMIT, {9, 0, {62, 23}, {488, 366}, {4, 1}, {}}},
    PlacementCase{{238, 66, 8, 16}, PADDED, NO_LIMIT, {32, 0, {174, 65}, {1384, 1038}, {4, 1}, {}}},
    // Tiny terminals.
    PlacementCase{{3, 2, 8, 16}, PIXELS, NO_LIMIT, {0, 0, {2, 1}, {16, 12}, {}, {}}},
    PlacementCase{{1, 1, 8, 16}, PIXELS, NO_LIMIT, {}},
    PlacementCase{{1, 1, 8, 16}, CELLS, NO_LIMIT, {0, 0, {1, 1}, {8, 16}, {}, {}}},
    PlacementCase{{1, 5, 2, 2}, PIXELS, NO_LIMIT, {}},
    PlacementCase{{0, 0, 8, 16}, PIXELS, NO_LIMIT, {}},
    PlacementCase{{0, 0, 8, 16}, CELLS, NO_LIMIT, {}},
    // The largest shapes believed: the image no larger than the largest drawn.
    PlacementCase{{MAX_COLUMNS, MAX_ROWS, 0, 0}, PIXELS, NO_LIMIT, {744, 403, {512, 192}, {4096, 3072}, {}, {}}},
    PlacementCase{{MAX_COLUMNS, MAX_ROWS, 0, 0}, PADDED, NO_LIMIT, {744, 403, {512, 193}, {4096, 3072}, {0, 8}, {}}},
    PlacementCase{{MAX_COLUMNS, MAX_ROWS, 0, 0}, CELLS, NO_LIMIT, {0, 125, {2000, 750}, {16000, 12000}, {}, {}}},
    PlacementCase{{MAX_COLUMNS, MAX_ROWS, MAX_CELL_PIXELS, MAX_CELL_PIXELS}, PIXELS, NO_LIMIT,
                  {996, 496, {8, 6}, {4096, 3072}, {}, {}}},
    // A largest image past belief is no limit known; the smallest believed
    // still gives a picture.
    PlacementCase{{80, 24, 8, 16}, PIXELS, {4, 4}, {9, 0, {61, 23}, {488, 366}, {}, {}}},
    PlacementCase{{80, 24, 8, 16}, PIXELS, {MIN_IMAGE_LIMIT, MIN_IMAGE_LIMIT}, {36, 10, {8, 3}, {64, 48}, {}, {}}},
    PlacementCase{{238, 66, 8, 16}, PIXELS, {100000, 100000}, {32, 0, {173, 65}, {1384, 1038}, {}, {}}}));

// The largest whole multiple of the screen that fits the window and the
// terminal's largest image, 4:3; where not even 1x fits, the screen shrunk.
struct ScaleCase {
    const char* name;
    Terminal terminal;
    Surface surface;
    PixelSize largest;
    int screen_width;
    int scale;
    PixelSize pixels;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class WholeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WholeScale, IsTheLargestThatFitsCentred) {
    const ScaleCase& c = GetParam();
    const Placement p = place_picture(c.terminal, c.surface, c.largest, c.screen_width);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.pixels, c.pixels);
    expect_image_shape(c.terminal, c.surface, c.largest, p);
}

constexpr PixelSize XTERM_LIMIT{1000, 1000};

INSTANTIATE_TEST_SUITE_P(Terminals, WholeScale, ::testing::Values(
    // Konsole at 100 x 40 cells of 8 x 17: 800 x 663 pixels above the last row.
    ScaleCase{"konsole_100x40", {100, 40, 8, 17}, PADDED, NO_LIMIT, 640, 1, {640, 480}},
    // xterm at 200 x 60 and maximised: its 1000-pixel limit allows 1x only.
    ScaleCase{"xterm_200x60", {200, 60, 8, 16}, PIXELS, XTERM_LIMIT, 640, 1, {640, 480}},
    ScaleCase{"xterm_maximised", {238, 66, 8, 16}, PIXELS, XTERM_LIMIT, 640, 1, {640, 480}},
    ScaleCase{"kitty_100x38_of_9x19", {100, 38, 9, 19}, PADDED, NO_LIMIT, 640, 1, {640, 480}},
    // Maximised on 1920 x 1080: 2x for 640 (and for the 350-line EGA), 1x
    // for the Video Seven's 800 and the Hercules card's 720.
    ScaleCase{"kitty_maximised", {240, 67, 8, 16}, PADDED, NO_LIMIT, 640, 2, {1280, 960}},
    ScaleCase{"mlterm_maximised", {240, 67, 8, 16}, PIXELS, NO_LIMIT, 640, 2, {1280, 960}},
    ScaleCase{"video7_maximised", {240, 67, 8, 16}, PIXELS, NO_LIMIT, 800, 1, {800, 600}},
    ScaleCase{"hercules_maximised", {240, 67, 8, 16}, PADDED, NO_LIMIT, 720, 1, {720, 540}},
    // Konsole's 16384-pixel sixel limit does not bind; 4K: 4x, by the height.
    ScaleCase{"limit_far_off", {300, 90, 8, 16}, PIXELS, {16384, 16384}, 640, 2, {1280, 960}},
    ScaleCase{"kitty_4k", {480, 135, 8, 16}, PADDED, NO_LIMIT, 640, 4, {2560, 1920}},
    // One pixel short of 2x either way, and exactly 2x.
    ScaleCase{"short_across", {159, 62, 8, 16}, PADDED, NO_LIMIT, 640, 1, {640, 480}},
    ScaleCase{"short_down", {160, 60, 8, 16}, PIXELS, NO_LIMIT, 640, 1, {640, 480}},
    ScaleCase{"exactly_2x", {160, 61, 8, 16}, PIXELS, {1280, 960}, 640, 2, {1280, 960}},
    ScaleCase{"limit_short_of_2x", {160, 61, 8, 16}, PIXELS, {1279, 960}, 640, 1, {640, 480}},
    // Not even 1x fits: the largest 4:3 that does, as without a screen.
    ScaleCase{"xterm_80x24", {80, 24, 8, 16}, PIXELS, XTERM_LIMIT, 640, 0, {488, 366}},
    ScaleCase{"kitty_80x24", {80, 24, 8, 16}, PADDED, NO_LIMIT, 640, 0, {488, 366}},
    ScaleCase{"low_limit", {300, 90, 8, 16}, PIXELS, {1000, 400}, 640, 0, {528, 396}},
    ScaleCase{"video7_at_640x480_room", {80, 31, 8, 16}, PIXELS, NO_LIMIT, 800, 0, {640, 480}},
    // The largest image drawn bounds the scale: 6x of 640, 5x of 800.
    ScaleCase{"largest_drawn", {MAX_COLUMNS, MAX_ROWS, 8, 16}, PIXELS, NO_LIMIT, 640, 6, {3840, 2880}},
    ScaleCase{"largest_drawn_video7", {MAX_COLUMNS, MAX_ROWS, 8, 16}, PADDED, NO_LIMIT, 800, 5, {4000, 3000}}),
    [](const ::testing::TestParamInfo<ScaleCase>& test) { return std::string(test.param.name); });

TEST(Placement, EmptyWhenNothingFits) {
    EXPECT_TRUE(place_picture({1, 1, 8, 16}, PIXELS).empty());
    EXPECT_FALSE(place_picture({1, 1, 8, 16}, CELLS).empty());
}

}  // namespace
}  // namespace term
