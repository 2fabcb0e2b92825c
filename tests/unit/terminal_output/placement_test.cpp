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

TEST_P(PlacementTable, ImagesAreExactlyFourThirdsWideCentredAndOffTheLastRow) {
    const PlacementCase& c = GetParam();
    const Placement p = place_picture(c.terminal, c.surface, c.largest);
    if (c.surface == CELLS || p.empty()) return;
    const Terminal& t = c.terminal;
    EXPECT_EQ(p.pixels.width * 3, p.pixels.height * 4);
    EXPECT_LE(p.row + p.cells.rows, t.size.rows - 1);
    EXPECT_LE(p.column + p.cells.columns, t.size.columns);
    if (believable_limit(c.largest)) {
        EXPECT_LE(p.pixels.width, c.largest.width);
        EXPECT_LE(p.pixels.height, c.largest.height);
    }
    // The picture's middle is at most half a cell (images at a cell) or half
    // a pixel (padded images) from the middle of the rows it may use.
    const PixelSize cell = p.cell;
    const int across = 2 * (p.column * cell.width + p.offset.x) + p.pixels.width - t.size.columns * cell.width;
    const int down = 2 * (p.row * cell.height + p.offset.y) + p.pixels.height - (t.size.rows - 1) * cell.height;
    const bool at_cell = c.surface == PIXELS;
    EXPECT_LE(std::abs(across), at_cell ? cell.width : 1);
    EXPECT_LE(std::abs(down), at_cell ? cell.height : 1);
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

TEST(Placement, EmptyWhenNothingFits) {
    EXPECT_TRUE(place_picture({1, 1, 8, 16}, PIXELS).empty());
    EXPECT_FALSE(place_picture({1, 1, 8, 16}, CELLS).empty());
}

}  // namespace
}  // namespace term
