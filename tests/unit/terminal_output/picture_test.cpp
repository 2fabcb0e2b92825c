#include "picture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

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

// Pooling straight from its definition: along each axis target pixel t
// stands for source pixels [t * source / target, max(that + 1, (t + 1) *
// source / target)); it shows the ink index most of them show (of two as
// many, the one that got there first, in reading order), or with no ink
// among them the index of the top left one.
std::vector<std::uint8_t> pooled_plainly(const pc::Screen& s, int width, int height) {
    auto spans = [](int source, int target) {
        std::vector<std::pair<int, int>> out;
        for (int t = 0; t < target; ++t) {
            const int begin = static_cast<int>(static_cast<long long>(t) * source / target);
            out.emplace_back(begin, std::max(begin + 1, static_cast<int>(static_cast<long long>(t + 1) * source / target)));
        }
        return out;
    };
    const auto columns = spans(s.width, width);
    const auto rows = spans(s.height, height);
    std::array<bool, 16> ink{};
    for (std::size_t i = 0; i < ink.size(); ++i) ink[i] = !(s.palette[i] == pc::Rgb{});
    std::vector<std::uint8_t> out;
    for (const auto& [y0, y1] : rows)
        for (const auto& [x0, x1] : columns) {
            std::array<int, 16> count{};
            int best = -1;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const int index = s.pixels[static_cast<std::size_t>(y) * s.width + x] & 0x0F;
                    if (!ink[static_cast<std::size_t>(index)]) continue;
                    ++count[static_cast<std::size_t>(index)];
                    if (best < 0 || count[static_cast<std::size_t>(index)] > count[static_cast<std::size_t>(best)]) best = index;
                }
            out.push_back(static_cast<std::uint8_t>(best >= 0 ? best : s.pixels[static_cast<std::size_t>(y0) * s.width + x0] & 0x0F));
        }
    return out;
}

// Screens of every kind the pooling treats apart.
std::vector<pc::Screen> screens_to_pool(int width, int height) {
    std::vector<pc::Screen> screens;
    screens.push_back(sample::saying_screen(width, height));  // one ink in a few rows
    screens.push_back(sample::random_screen(width, height, 5));  // several inks in a few rows
    pc::Screen noise = sample::black_screen(width, height);  // ink everywhere, some of it black
    noise.palette[5] = noise.palette[9] = {};
    std::mt19937 random(static_cast<unsigned>(width * height));
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < noise.pixels.size(); ++i, bits >>= 4) {
        if (i % 8 == 0) bits = static_cast<std::uint32_t>(random());
        noise.pixels[i] = static_cast<std::uint8_t>(bits & 0x0F);
    }
    pc::summarise_pixels(noise);
    screens.push_back(noise);
    pc::Screen blue = noise;  // the background is ink
    blue.palette[0] = {0, 0, 0xAA};
    screens.push_back(blue);
    screens.push_back(sample::random_screen(width, height, 9, true));
    pc::Screen grey = sample::saying_screen(width, height);  // the background is not index 0
    for (std::uint8_t& pixel : grey.pixels) pixel = pixel ? 4 : 8;
    for (int y = 0; y < height; y += height / 8) sample::draw_line(grey, 0, y, width / 3, y + 40, 0);
    screens.push_back(grey);
    pc::Screen unlit = sample::saying_screen(width, height);  // ink on an index that is black
    unlit.palette[3] = {};
    for (std::size_t i = 0; i < unlit.pixels.size(); i += 29) unlit.pixels[i] = 3;
    pc::summarise_pixels(unlit);
    screens.push_back(unlit);
    pc::Screen unlit_on_blue = unlit;  // and the background ink
    unlit_on_blue.palette[0] = {0, 0, 0xAA};
    screens.push_back(unlit_on_blue);
    pc::Screen dark = unlit;  // the background is an index that is black, not 0
    for (std::uint8_t& pixel : dark.pixels) pixel = pixel == 1 ? 1 : 3;
    pc::summarise_pixels(dark);
    screens.push_back(dark);
    return screens;
}

// The adapters' screens shrunk by odd ratios, some of them grown along one
// axis, all into one picture one after another, as a terminal resized does.
TEST(PoolScreen, ShowsWhatItsDefinitionSays) {
    struct Case {
        Size from, to;
    };
    constexpr std::array<Case, 11> CASES{{{{640, 480}, {608, 456}}, {{640, 480}, {613, 459}}, {{640, 480}, {97, 61}},
                                           {{640, 480}, {640, 240}}, {{640, 480}, {639, 1}}, {{640, 480}, {1, 479}},
                                           {{640, 350}, {333, 211}}, {{640, 200}, {488, 366}}, {{720, 348}, {701, 347}},
                                           {{800, 600}, {401, 599}}, {{800, 600}, {160, 240}}}};
    Picture kept;
    std::vector<pc::Screen> screens;
    for (const Case& c : CASES) {
        if (screens.empty() || screens[0].width != c.from.width || screens[0].height != c.from.height)
            screens = screens_to_pool(c.from.width, c.from.height);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const pc::Screen& screen = screens[i];
            pool_screen(screen, c.to.width, c.to.height, kept);
            const std::string shape = std::to_string(c.from.width) + "x" + std::to_string(c.from.height) + " to " +
                                      std::to_string(c.to.width) + "x" + std::to_string(c.to.height) + ", screen " +
                                      std::to_string(i);
            pc::Screen expected;
            expected.width = c.to.width;
            expected.height = c.to.height;
            expected.pixels = pooled_plainly(screen, c.to.width, c.to.height);
            pc::summarise_pixels(expected);
            ASSERT_EQ(kept.width, c.to.width) << shape;
            ASSERT_EQ(kept.height, c.to.height) << shape;
            ASSERT_EQ(kept.pixels, expected.pixels) << shape;
            EXPECT_EQ(kept.indices, expected.indices) << shape;
            EXPECT_EQ(kept.extents, expected.extents) << shape;
        }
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
