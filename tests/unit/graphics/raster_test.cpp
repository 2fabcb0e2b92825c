// Lines as the drivers draw them into display memory: the pixels Bresenham's
// algorithm steps through and no others, in planar and in packed memory,
// on the screen or reaching off it, alone or going on from the line before,
// and a glyph's strokes drawn as those lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "drivers.h"
#include "font_image.h"
#include "graphics.h"
#include "graphics_start.h"
#include "graphics_state.h"
#include "raster.h"
#include "screen.h"

namespace {

struct Point {
    int x, y;
};

// The pixels of the line from a to b, both ends included, that are on a
// `width` x `height` screen.
void plot_line(std::vector<std::uint8_t>& pixels, int width, int height, Point a, Point b) {
    const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    for (int error = dx + dy;;) {
        if (a.x >= 0 && a.y >= 0 && a.x < width && a.y < height) pixels[static_cast<std::size_t>(a.y) * width + a.x] = 1;
        if (a.x == b.x && a.y == b.y) return;
        const int twice = 2 * error;
        if (twice >= dy) error += dy, a.x += sx;
        if (twice <= dx) error += dx, a.y += sy;
    }
}

struct Adapter {
    pc::AdapterKind kind;
    bool hercules;
};

class Lines : public testing::TestWithParam<Adapter> {
protected:
    void SetUp() override {
        const Adapter a = GetParam();
        ASSERT_GE(start_graphics(a.kind, a.hercules ? herc_driver_image() : egavga_driver_image()), 0);
    }
    void TearDown() override { restorecrtmode(); }
};

TEST_P(Lines, EveryPolylineLightsItsLinesPixelsAndNoOthers) {
    const driver_mode& mode = graphics().mode;
    std::mt19937 random(17);
    auto coordinate = [&](int size) { return static_cast<int>(random() % static_cast<unsigned>(size + 80)) - 40; };
    for (int polyline = 0; polyline < 100; ++polyline) {
        cleardevice();
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(mode.width) * mode.height, 0);
        const int reach = random() % 3 == 0 ? 400 : 12;
        Point from{coordinate(mode.width), coordinate(mode.height)};
        begin_pen(mode, 1);
        for (int line = 0, lines = 1 + static_cast<int>(random() % 6); line < lines; ++line) {
            const Point to{from.x + static_cast<int>(random() % (2 * reach + 1)) - reach,
                           from.y + static_cast<int>(random() % (2 * reach + 1)) - reach};
            draw_line(mode, from.x, from.y, to.x, to.y, line == 0 ? line_start::new_point : line_start::drawn_point);
            plot_line(expected, mode.width, mode.height, from, to);
            from = to;
        }
        end_pen(mode);
        const pc::Screen screen = pc::capture_screen();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(screen.pixels[i] != 0, expected[i] != 0)
                << "polyline " << polyline << ", pixel " << i % mode.width << "," << i / mode.width;
    }
}

// Random strokes in font units, moves and draws, ended by the end command,
// drawn at a random scale and place: every glyph lies wholly on the screen
// (the unclipped way in planar memory) or reaches off it, and its lines are
// long and short, steep and shallow, in every direction.
TEST_P(Lines, EveryGlyphsStrokesLightTheirLinesPixelsAndNoOthers) {
    const driver_mode& mode = graphics().mode;
    std::mt19937 random(29);
    auto units = [&] { return static_cast<int>(random() % 256) - 128; };
    for (int glyph = 0; glyph < 200; ++glyph) {
        cleardevice();
        std::array<std::int16_t, 256> pixels{};
        const int m = 1 + static_cast<int>(random() % 6), d = 1 + static_cast<int>(random() % 3);
        for (int u = -128; u < 128; ++u) pixels[static_cast<std::uint8_t>(u)] = static_cast<std::int16_t>(u * m / d);
        std::vector<std::uint8_t> commands;
        std::vector<Point> points;
        for (int command = 0, count = static_cast<int>(random() % 12); command < count; ++command) {
            const std::uint8_t op = random() % 3 == 0 ? STROKE_MOVE : STROKE_DRAW;
            const int x = random() % 4 == 0 ? units() : units() / 8, y = random() % 4 == 0 ? units() : units() / 8;
            commands.insert(commands.end(), {op, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
        }
        commands.insert(commands.end(), {STROKE_END, 0, 0});
        const Point origin{static_cast<int>(random() % static_cast<unsigned>(mode.width)),
                           static_cast<int>(random() % static_cast<unsigned>(mode.height))};
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(mode.width) * mode.height, 0);
        stroke_box box{origin.x, origin.y, origin.x, origin.y};
        Point pen = origin;
        for (std::size_t at = 0; commands[at] != STROKE_END; at += 3) {
            const Point to{origin.x + pixels[commands[at + 1]], origin.y - pixels[commands[at + 2]]};
            if (commands[at] == STROKE_DRAW) plot_line(expected, mode.width, mode.height, pen, to);
            box = {std::min(box.left, to.x), std::min(box.top, to.y), std::max(box.right, to.x), std::max(box.bottom, to.y)};
            pen = to;
        }
        begin_pen(mode, 1);
        draw_strokes(mode, commands, origin.x, origin.y, pixels, box);
        end_pen(mode);
        const pc::Screen screen = pc::capture_screen();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(screen.pixels[i] != 0, expected[i] != 0) << "glyph " << glyph << ", pixel " << i % mode.width << "," << i / mode.width;
    }
}

INSTANTIATE_TEST_SUITE_P(Memories, Lines,
                         testing::Values(Adapter{pc::AdapterKind::vga, false}, Adapter{pc::AdapterKind::hercules, true}));

}  // namespace
