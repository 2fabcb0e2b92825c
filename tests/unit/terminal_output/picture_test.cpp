/*
 * Checks pool_screen, which brings a screen to another size, on tiny screens whose results can be
 * worked out by hand and then on whole screens. Those are judged by ink_matches, or by comparing a
 * reused picture with a new one. Wherever a test sets pixels by hand, it calls summarise_pixels
 * before pooling, which renews the indices and extents kept beside them.
 */
#include "picture.h"

#include <gtest/gtest.h>

#include <random>

#include "ink_check.h"
#include "sample_screen.h"

namespace term {
namespace {

pc::Screen lit_at(int width, int height, int x, int y, std::uint8_t index = 1) {
    pc::Screen s = sample::black_screen(width, height);
    s.pixels[static_cast<std::size_t>(y) * width + x] = index;
    pc::summarise_pixels(s);
    return s;
}

TEST(PoolScreen, ShrinkingKeepsEverySingleLitPixel) {
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const Picture p = pool_screen(lit_at(6, 6, x, y), 2, 3);
            // Each target pixel stands for 3 columns and 2 rows, and one lit pixel of the six is
            // enough: source 4,3 lights target 1,1 and nothing else.
            for (int ty = 0; ty < 3; ++ty)
                for (int tx = 0; tx < 2; ++tx)
                    EXPECT_EQ(p.at(tx, ty), (tx == x / 3 && ty == y / 2) ? 1 : 0) << x << "," << y;
        }
}

TEST(PoolScreen, GrowingRepeatsNearestPixel) {
    pc::Screen s = sample::black_screen(2, 2);
    s.pixels = {1, 2, 3, 4};
    pc::summarise_pixels(s);
    const Picture p = pool_screen(s, 4, 4);
    const std::vector<std::uint8_t> expected{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    EXPECT_EQ(p.pixels, expected);
    EXPECT_EQ(p.palette, s.palette);
}

TEST(PoolScreen, TakesTheInkMostPixelsShow) {
    pc::Screen s = sample::black_screen(2, 2);
    s.pixels = {2, 3, 0, 3};
    pc::summarise_pixels(s);
    EXPECT_EQ(pool_screen(s, 1, 1).pixels[0], 3);
}

TEST(PoolScreen, BlackIndicesAreNotInk) {
    pc::Screen s = sample::black_screen(2, 1);
    // Index 0 is blue and index 5 black, so ink has to be told by colour and not by a nonzero
    // index.
    s.palette[0] = {0, 0, 0xAA};
    s.palette[5] = {};
    s.pixels = {5, 0};
    pc::summarise_pixels(s);
    EXPECT_EQ(pool_screen(s, 1, 1).pixels[0], 0);
    s.pixels = {5, 5};
    pc::summarise_pixels(s);
    // With no ink at all the result is still an index the pixels use; falling back to 0 would show
    // blue.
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
    // With the default reach of 0, a stroke has to show in a target pixel that overlaps it, not
    // merely next to one.
    EXPECT_TRUE(sample::ink_matches(screen, to.width, to.height, [&](int x, int y) { return p.at(x, y) != 0; }));
}

// Random screens of the adapters' sizes pooled to smaller, equal and larger
// sizes, one after another into the same picture: each time as into a new
// picture, with the indices and extents of the pixels it holds.
TEST(PoolScreen, AKeptPictureIsANewOneWithItsPixelsSummarised) {
    constexpr std::array<Size, 5> SCREENS{{{640, 480}, {640, 350}, {800, 600}, {720, 348}, {640, 200}}};
    constexpr std::array<Size, 4> TARGETS{{{488, 366}, {1256, 942}, {640, 480}, {97, 61}}};
    std::mt19937 random(3);
    // Successive targets differ in size both ways, so anything left over from a larger picture
    // would show in the comparisons below.
    Picture kept;
    for (unsigned i = 0; i < 80; ++i) {
        const Size from = SCREENS[random() % SCREENS.size()];
        const pc::Screen screen = sample::random_screen(from.width, from.height, i, i % 7 == 3);
        const Size to = TARGETS[random() % TARGETS.size()];
        pool_screen(screen, to.width, to.height, kept);
        const Picture fresh = pool_screen(screen, to.width, to.height);
        ASSERT_EQ(kept.width, to.width);
        ASSERT_EQ(kept.height, to.height);
        ASSERT_EQ(kept.pixels, fresh.pixels) << i;
        // The reference for the summary: summarise_pixels run over the pooled pixels, against
        // which the values pool_screen fills in itself are held.
        pc::Screen summary;
        summary.width = to.width;
        summary.height = to.height;
        summary.pixels = fresh.pixels;
        pc::summarise_pixels(summary);
        EXPECT_EQ(kept.indices, summary.indices) << i;
        EXPECT_EQ(kept.extents, summary.extents) << i;
        EXPECT_EQ(fresh.extents, summary.extents) << i;
    }
}

// The axes are scaled independently: 640 x 350 to 488 x 366 shrinks one while growing the other,
// and 640 x 200 to 640 x 480 leaves the width alone.
INSTANTIATE_TEST_SUITE_P(Sizes, PoolSizes, ::testing::Values(
    std::pair{Size{640, 480}, Size{400, 180}}, std::pair{Size{640, 350}, Size{488, 366}},
    std::pair{Size{720, 348}, Size{1256, 942}}, std::pair{Size{800, 600}, Size{160, 240}},
    std::pair{Size{640, 200}, Size{640, 480}}));

}  // namespace
}  // namespace term
