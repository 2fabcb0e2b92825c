#include "placement.h"

#include <gtest/gtest.h>

namespace term {
namespace {

struct PlacementCase {
    Terminal terminal;
    Surface surface;
    Placement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.terminal.size.columns << "x" << c.terminal.size.rows << " cells of " << c.terminal.cell.width << "x"
        << c.terminal.cell.height << (c.surface == Surface::pixels ? " pixels" : " cells");
}

class PlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTable, FitsCentredRectangle) {
    const PlacementCase& c = GetParam();
    const Placement p = place_picture(c.terminal, c.surface);
    EXPECT_EQ(p.column, c.expected.column);
    EXPECT_EQ(p.row, c.expected.row);
    EXPECT_EQ(p.cells.columns, c.expected.cells.columns);
    EXPECT_EQ(p.cells.rows, c.expected.cells.rows);
    EXPECT_EQ(p.pixels.width, c.expected.pixels.width);
    EXPECT_EQ(p.pixels.height, c.expected.pixels.height);
}

constexpr Surface PIXELS = Surface::pixels;
constexpr Surface CELLS = Surface::cells;

INSTANTIATE_TEST_SUITE_P(Terminals, PlacementTable, ::testing::Values(
    // The last row stays free of images; heights are whole sixel bands.
    PlacementCase{{80, 24, 8, 16}, PIXELS, {9, 0, 61, 23, 488, 366}},
    PlacementCase{{80, 24, 8, 16}, CELLS, {8, 0, 64, 24, 512, 384}},
    PlacementCase{{200, 60, 8, 16}, PIXELS, {21, 0, 157, 59, 1256, 942}},
    PlacementCase{{200, 60, 8, 16}, CELLS, {20, 0, 160, 60, 1280, 960}},
    PlacementCase{{120, 40, 10, 20}, PIXELS, {8, 0, 104, 39, 1040, 780}},
    // Unknown cell size: 8 x 16 pixels.
    PlacementCase{{80, 24, 0, 0}, PIXELS, {9, 0, 61, 23, 488, 366}},
    PlacementCase{{80, 24, 0, 16}, CELLS, {8, 0, 64, 24, 512, 384}},
    // Odd sizes and cells.
    PlacementCase{{101, 37, 9, 19}, PIXELS, {0, 0, 101, 36, 904, 678}},
    PlacementCase{{101, 37, 9, 19}, CELLS, {0, 0, 101, 36, 909, 684}},
    // Taller than 4:3: full width, centred top to bottom.
    PlacementCase{{40, 50, 8, 16}, PIXELS, {0, 17, 40, 15, 320, 240}},
    PlacementCase{{40, 50, 8, 16}, CELLS, {0, 17, 40, 15, 320, 240}},
    // Tiny terminals.
    PlacementCase{{3, 2, 8, 16}, PIXELS, {0, 0, 2, 1, 16, 12}},
    PlacementCase{{1, 1, 8, 16}, PIXELS, {}},
    PlacementCase{{1, 1, 8, 16}, CELLS, {0, 0, 1, 1, 8, 16}},
    PlacementCase{{1, 5, 2, 2}, PIXELS, {}},
    PlacementCase{{0, 0, 8, 16}, PIXELS, {}},
    PlacementCase{{0, 0, 8, 16}, CELLS, {}}));

TEST(Placement, EmptyWhenNothingFits) {
    EXPECT_TRUE(place_picture({1, 1, 8, 16}, PIXELS).empty());
    EXPECT_FALSE(place_picture({1, 1, 8, 16}, CELLS).empty());
}

}  // namespace
}  // namespace term
