#include "picture.h"

#include <gtest/gtest.h>

#include "ink_check.h"
#include "sample_screen.h"

namespace term {
namespace {

pc::Screen lit_at(int width, int height, int x, int y, std::uint8_t index = 1) {
    pc::Screen s = sample::black_screen(width, height);
    s.pixels[static_cast<std::size_t>(y) * width + x] = index;
    return s;
}

TEST(PoolScreen, ShrinkingKeepsEverySingleLitPixel) {
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const Picture p = pool_screen(lit_at(6, 6, x, y), 2, 3);
            for (int ty = 0; ty < 3; ++ty)
                for (int tx = 0; tx < 2; ++tx)
                    EXPECT_EQ(p.at(tx, ty), (tx == x / 3 && ty == y / 2) ? 1 : 0) << x << "," << y;
        }
}

TEST(PoolScreen, GrowingRepeatsNearestPixel) {
    pc::Screen s = sample::black_screen(2, 2);
    s.pixels = {1, 2, 3, 4};
    const Picture p = pool_screen(s, 4, 4);
    const std::vector<std::uint8_t> expected{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    EXPECT_EQ(p.pixels, expected);
    EXPECT_EQ(p.palette, s.palette);
}

TEST(PoolScreen, TakesTheInkMostPixelsShow) {
    pc::Screen s = sample::black_screen(2, 2);
    s.pixels = {2, 3, 0, 3};
    EXPECT_EQ(pool_screen(s, 1, 1).pixels[0], 3);
}

TEST(PoolScreen, BlackIndicesAreNotInk) {
    pc::Screen s = sample::black_screen(2, 1);
    s.palette[0] = {0, 0, 0xAA};
    s.palette[5] = {};
    s.pixels = {5, 0};
    EXPECT_EQ(pool_screen(s, 1, 1).pixels[0], 0);
    s.pixels = {5, 5};
    EXPECT_EQ(pool_screen(s, 1, 1).pixels[0], 5);
}

struct Size {
    int width, height;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class PoolSizes : public ::testing::TestWithParam<std::pair<Size, Size>> {};

TEST_P(PoolSizes, ThinStrokesNeitherVanishNorSpread) {
    const auto [from, to] = GetParam();
    const pc::Screen screen = sample::saying_screen(from.width, from.height);
    const Picture p = pool_screen(screen, to.width, to.height);
    EXPECT_TRUE(sample::ink_matches(screen, to.width, to.height, [&](int x, int y) { return p.at(x, y) != 0; }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolSizes, ::testing::Values(
    std::pair{Size{640, 480}, Size{400, 180}}, std::pair{Size{640, 350}, Size{488, 366}},
    std::pair{Size{720, 348}, Size{1256, 942}}, std::pair{Size{800, 600}, Size{160, 240}},
    std::pair{Size{640, 200}, Size{640, 480}}));

}  // namespace
}  // namespace term
