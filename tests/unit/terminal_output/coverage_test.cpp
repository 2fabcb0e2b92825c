/*
 * Pins down how cover_sub_cells reduces a screen to a coarser or finer grid of palette indices,
 * where 0 means an unlit sub-cell. Small hand-drawn screens show one rule each: how much ink
 * lights a sub-cell, which colour it takes, and what growing or an empty size gives. plain_cover
 * then states the rule as a direct count, and its result has to equal that of cover_sub_cells on
 * larger screens over many grids.
 */
#include "coverage.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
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
        // Any index but 0 prints as '#', so these rows compare shape alone; tests about colour
        // read the pixels instead.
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
    // x = 5 lies in sub-cell column 5 / 4 = 1, and y = 12 below starts sub-cell row 3. Each stroke
    // puts four pixels into every sub-cell it crosses.
    sample::draw_line(s, 5, 0, 5, 15, 1);   // down the second column of sub-cells
    sample::draw_line(s, 0, 12, 15, 12, 1);  // along the top pixel row of the last row
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{".#..", ".#..", ".#..", "####"}));
}

TEST(CoverSubCells, ADiagonalGrazingTheCounterLeavesItOpen) {
    // A diamond, the shape of a small 'o': each 45-degree side puts one pixel
    // into the corner of a middle sub-cell. Lighting any sub-cell with ink
    // would fill all four and close the counter.
    pc::Screen s = sample::black_screen(SIDE, SIDE);
    // This side passes (7,1), (6,2), (5,3), then (4,4), then (3,5), (2,6), (1,7). The outer
    // sub-cells get three pixels each, just enough for a width of 4, while the middle one gets a
    // single pixel and stays dark.
    sample::draw_line(s, 7, 1, 1, 7, 1);
    sample::draw_line(s, 8, 1, 14, 7, 1);
    sample::draw_line(s, 1, 8, 7, 14, 1);
    sample::draw_line(s, 14, 8, 8, 14, 1);
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{".##.", "#..#", "#..#", ".##."}));
}

TEST(CoverSubCells, ALonePixelIsNotAStrokeButAFullStopIs) {
    pc::Screen s = sample::black_screen(SIDE, SIDE);
    sample::draw_line(s, 1, 1, 1, 1, 1);
    // Two by two pixels at (9,9) all fall into sub-cell (2,2): four pixels where three are enough.
    // The lone pixel above is one of the three its sub-cell needs.
    for (int y = 9; y < 11; ++y) sample::draw_line(s, 9, y, 10, y, 1);
    EXPECT_EQ(lit_rows(cover_sub_cells(s, GRID, GRID)), (Rows{"....", "....", "..#.", "...."}));
}

TEST(CoverSubCells, ALitSubCellShowsTheInkMostOfItsPixelsShow) {
    pc::Screen s = sample::black_screen(4, 4);
    // Index 2 gets four pixels and index 3 gets seven, so 3 wins although 2 comes first in reading
    // order.
    sample::draw_line(s, 0, 0, 3, 0, 2);
    sample::draw_line(s, 0, 1, 3, 1, 3);
    sample::draw_line(s, 0, 2, 2, 2, 3);
    EXPECT_EQ(cover_sub_cells(s, 1, 1).pixels, std::vector<std::uint8_t>{3});
}

TEST(CoverSubCells, BlackIndicesAreNotInk) {
    pc::Screen s = sample::black_screen(4, 4);
    // Ink is decided by the palette's colour, not by the index: 5 is made black here, so a screen
    // full of it stays unlit.
    s.palette[5] = {};
    s.pixels.assign(s.pixels.size(), 5);
    pc::summarise_pixels(s);
    EXPECT_EQ(cover_sub_cells(s, 1, 1).pixels, std::vector<std::uint8_t>{0});
}

TEST(CoverSubCells, GrowingRepeatsTheNearestPixel) {
    pc::Screen s = sample::black_screen(2, 2);
    // Each sub-cell lies over a single pixel, and one pixel is enough for a width of 1. The pixels
    // are assigned directly, so summarise_pixels has to run before the screen is used.
    s.pixels = {1, 0, 0, 4};
    pc::summarise_pixels(s);
    const Picture p = cover_sub_cells(s, 4, 4);
    EXPECT_EQ(p.pixels, (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 4, 4, 0, 0, 4, 4}));
    EXPECT_EQ(p.palette, s.palette);
}

// The cover as its definition reads, sub-cell by sub-cell: the ink under
// each, against a one-pixel stroke across its shorter side.
Picture plain_cover(const pc::Screen& screen, int width, int height) {
    // The palette is left unset, which is why the comparison below looks at the pixels alone.
    Picture out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    const std::array<bool, 16> ink = ink_indices(screen.palette);
    const std::vector<Span> columns = source_spans(screen.width, width);
    const std::vector<Span> rows = source_spans(screen.height, height);
    for (int ty = 0; ty < height; ++ty)
        for (int tx = 0; tx < width; ++tx) {
            const Span xs = columns[static_cast<std::size_t>(tx)], ys = rows[static_cast<std::size_t>(ty)];
            int count = 0;
            for (int y = ys.begin; y < ys.end; ++y)
                for (int x = xs.begin; x < xs.end; ++x)
                    count += ink[screen.pixels[static_cast<std::size_t>(y) * screen.width + x] & 0x0F];
            const int across = std::min(xs.end - xs.begin, ys.end - ys.begin);
            // Three quarters of the shorter side, kept in integers: 4 across needs 3 pixels, 5
            // needs 4, 2 needs 2 and 1 needs 1. The test for count > 0 keeps a span without pixels
            // dark, where 0 >= 0 would light it.
            if (count > 0 && count * 4 >= across * 3)
                out.pixels[static_cast<std::size_t>(ty) * width + tx] = most_common_ink(screen, ink, xs, ys);
        }
    return out;
}

struct CoverCase {
    const char* name;
    pc::Screen screen;
};

TEST(CoverSubCells, GivesWhatEachSubCellCountedAloneGives) {
    const std::vector<CoverCase> screens{
        {"a saying in one colour", sample::saying_screen(640, 480)},
        {"a saying on a screen of odd size", sample::saying_screen(333, 217)},
        {"lines of many colours", sample::random_screen(640, 480, 7)},
        {"lines of many colours, again", sample::random_screen(800, 600, 11)},
        {"a background that is ink", sample::random_screen(320, 200, 3, true)},
    };
    // {1280, 960} is finer than every screen above and {7, 5} far coarser; sizes such as 81 x 37
    // do not divide the screens evenly, so neighbouring spans differ in length.
    const std::vector<std::pair<int, int>> grids{{400, 180}, {800, 360}, {160, 96}, {81, 37}, {1280, 960}, {7, 5}};
    for (const CoverCase& c : screens)
        for (const auto& [width, height] : grids) {
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(width) + " x " + std::to_string(height));
            EXPECT_EQ(cover_sub_cells(c.screen, width, height).pixels, plain_cover(c.screen, width, height).pixels);
        }
}

TEST(CoverSubCells, NothingToCoverGivesAnEmptyPicture) {
    // A grid without columns and a default-made screen both have to give no pixels at all, rather
    // than a grid of zeros.
    EXPECT_TRUE(cover_sub_cells(sample::black_screen(4, 4), 0, 3).pixels.empty());
    EXPECT_TRUE(cover_sub_cells(pc::Screen{}, 2, 2).pixels.empty());
}

}  // namespace
}  // namespace term
