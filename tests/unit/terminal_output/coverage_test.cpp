#include "coverage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sample_screen.h"

namespace term {
namespace {

// The sub-cells as rows of '#' (lit) and '.'.
std::vector<std::string> lit_rows(const Picture& p) {
    std::vector<std::string> rows;
    for (int y = 0; y < p.height; ++y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) row += p.at(x, y) != 0 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

// 16 x 16 pixels on 4 x 4 sub-cells of 4 x 4 pixels each.
constexpr int SIDE = 16;
constexpr int GRID = 4;

TEST(CoverSubCells, OnePixelStrokesLightTheSubCellsTheyCross) {
    pc::Screen s = sample::black_screen(SIDE, SIDE);
    sample::draw_line(s, 5, 0, 5, 15, 1);   // down the second column of sub-cells
    sample::draw_line(s, 0, 12, 15, 12, 1);  // along the top pixel row of the last row
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{".#..", ".#..", ".#..", "####"}));
}

TEST(CoverSubCells, ADiagonalGrazingTheCounterLeavesItOpen) {
    // A diamond, the shape of a small 'o': each 45-degree side puts one pixel
    // into the corner of a middle sub-cell. Lighting any sub-cell with ink
    // would fill all four and close the counter.
    pc::Screen s = sample::black_screen(SIDE, SIDE);
    sample::draw_line(s, 7, 1, 1, 7, 1);
    sample::draw_line(s, 8, 1, 14, 7, 1);
    sample::draw_line(s, 1, 8, 7, 14, 1);
    sample::draw_line(s, 14, 8, 8, 14, 1);
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{".##.", "#..#", "#..#", ".##."}));
}

TEST(CoverSubCells, ALonePixelIsNotAStrokeButAFullStopIs) {
    pc::Screen s = sample::black_screen(SIDE, SIDE);
    sample::draw_line(s, 1, 1, 1, 1, 1);
    for (int y = 9; y < 11; ++y) sample::draw_line(s, 9, y, 10, y, 1);
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{"....", "....", "..#.", "...."}));
}

TEST(CoverSubCells, ALitSubCellShowsTheInkMostOfItsPixelsShow) {
    pc::Screen s = sample::black_screen(4, 4);
    sample::draw_line(s, 0, 0, 3, 0, 2);
    sample::draw_line(s, 0, 1, 3, 1, 3);
    sample::draw_line(s, 0, 2, 2, 2, 3);
    EXPECT_EQ(cover_sub_cells(s, 1, 1).pixels, std::vector<std::uint8_t>{3});
}

TEST(CoverSubCells, BlackIndicesAreNotInk) {
    pc::Screen s = sample::black_screen(4, 4);
    s.palette[5] = {};
    s.pixels.assign(s.pixels.size(), 5);
    pc::summarise_pixels(s);
    EXPECT_EQ(cover_sub_cells(s, 1, 1).pixels, std::vector<std::uint8_t>{0});
}

TEST(CoverSubCells, GrowingRepeatsTheNearestPixel) {
    pc::Screen s = sample::black_screen(2, 2);
    s.pixels = {1, 0, 0, 4};
    pc::summarise_pixels(s);
    const Picture p = cover_sub_cells(s, 4, 4);
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 4, 4, 0, 0, 4, 4}));
    EXPECT_EQ(p.palette, s.palette);
}

TEST(CoverSubCells, NothingToCoverGivesAnEmptyPicture) {
    EXPECT_TRUE(cover_sub_cells(sample::black_screen(4, 4), 0, 3).pixels.empty());
    EXPECT_TRUE(cover_sub_cells(pc::Screen{}, 2, 2).pixels.empty());
}

}  // namespace
}  // namespace term
