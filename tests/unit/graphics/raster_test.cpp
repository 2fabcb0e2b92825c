// Lines as the drivers draw them into display memory: the pixels Bresenham's
// algorithm steps through and no others, in planar and in packed memory,
// on the screen or reaching off it, alone or going on from the line before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "drivers.h"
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

INSTANTIATE_TEST_SUITE_P(Memories, Lines,
                         testing::Values(Adapter{pc::AdapterKind::vga, false}, Adapter{pc::AdapterKind::hercules, true}));

}  // namespace
