#include "sixel.h"

#include <algorithm>
#include <map>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ink_check.h"
#include "picture.h"
#include "sample_screen.h"

namespace term {
namespace {

// What a sixel terminal would paint: the image in colour registers, the
// colours as defined (in percent), and where the cursor was sent first.
struct Decoded {
    int row = -1, column = -1;
    int width = 0, height = 0;
    std::vector<int> registers;  // -1: never drawn
    std::map<int, std::array<int, 3>> colours;
    // Counts top-level items of the body: a selection or definition, a '$', a '-', a sixel byte,
    // or a '!' run with its count and byte as one.
    int instructions = 0;
    std::string error;
};

class SixelDecoder {
public:
    explicit SixelDecoder(std::string_view in) : in_(in) {}

    // Call once per decoder: position, selected register and result are members and are not reset.
    Decoded run() {
        if (!take("\x1b[")) return fail("no cursor move");
        out_.row = number() - 1;
        if (!take(";")) return fail("cursor column missing");
        out_.column = number() - 1;
        if (!take("H")) return fail("cursor move unterminated");
        if (!take("\x1bP0;0q\"1;1;")) return fail("no image start with raster attributes");
        out_.width = number();
        if (!take(";")) return fail("raster height missing");
        out_.height = number();
        out_.registers.assign(static_cast<std::size_t>(out_.width) * out_.height, -1);
        while (at_ < in_.size()) {
            const char c = in_[at_];
            // Tried before the body bytes, because the escape would otherwise reach paint and fail
            // there. Nothing may follow the terminator.
            if (take("\x1b\\")) return at_ == in_.size() ? out_ : fail("bytes after the image");
            ++at_;
            ++out_.instructions;
            if (c == '#') {
                select();
            } else if (c == '$') {
                x_ = 0;
            } else if (c == '-') {
                // A band is six pixel rows, so '-' goes down six and back to the left, while '$'
                // stays to overprint the same band in another colour.
                x_ = 0;
                top_ += 6;
            } else if (c == '!') {
                const int count = number();
                if (at_ >= in_.size()) return fail("repeat unterminated");
                if (!paint(in_[at_++], count)) return out_;
            } else if (!paint(c, 1)) {
                return out_;
            }
        }
        return fail("image unterminated");
    }

private:
    // Moves on only when the whole text matches, so a failed take leaves at_ for the next attempt.
    bool take(std::string_view s) {
        if (in_.substr(at_, s.size()) != s) return false;
        at_ += s.size();
        return true;
    }

    // No digits give 0 and consume nothing.
    int number() {
        int n = 0;
        while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') n = n * 10 + (in_[at_++] - '0');
        return n;
    }

    // "#n;2;r;g;b" defines register n and leaves the selection alone, as
    // xterm does; "#n" alone selects it.
    void select() {
        const int reg = number();
        if (!take(";2;")) {
            current_ = reg;
            return;
        }
        std::array<int, 3> rgb{};
        for (int i = 0; i < 3; ++i) {
            rgb[static_cast<std::size_t>(i)] = number();
            if (i < 2) take(";");
        }
        out_.colours[reg] = rgb;
    }

    bool paint(char c, int count) {
        // The comma operator records the error and drops fail's copy of the result; run then
        // returns out_.
        if (c < '?' || c > '~') return fail(std::string("unknown byte ") + c), false;
        // Bit 0 is the top row: '@' (64 - 63 = 1) paints the band's first row, 'A' (2) its second,
        // and '?' (0) only moves right.
        const int bits = c - '?';
        for (int i = 0; i < count; ++i, ++x_)
            for (int k = 0; k < 6; ++k) {
                if (!(bits & (1 << k))) continue;
                // Only set bits are checked, so the last band may be partial: with height 16 it
                // starts at row 12, and its bits 4 and 5 must be clear.
                if (x_ >= out_.width || top_ + k >= out_.height) return fail("pixel outside the image"), false;
                out_.registers[static_cast<std::size_t>(top_ + k) * out_.width + x_] = current_;
            }
        return true;
    }

    Decoded fail(std::string why) {
        out_.error = std::move(why) + " at byte " + std::to_string(at_);
        return out_;
    }

    std::string_view in_;
    std::size_t at_ = 0;
    Decoded out_;
    int current_ = 0, x_ = 0, top_ = 0;
};

std::array<int, 3> percent(pc::Rgb c) {
    // Adding 127 rounds to the nearest percent: 0x55 gives 8627 / 255 = 33, and 0xAA gives 17127 /
    // 255 = 67.
    auto p = [](int v) { return (v * 100 + 127) / 255; };
    return {p(c.r), p(c.g), p(c.b)};
}

// The colour a decoded pixel shows: undrawn pixels show register 0.
std::array<int, 3> shown(const Decoded& d, int x, int y) {
    const int reg = d.registers[static_cast<std::size_t>(y) * d.width + x];
    // at throws for a register that was drawn but never defined, which fails the test.
    return d.colours.at(reg < 0 ? 0 : reg);
}

// Every pixel of the declared size is painted: nothing is left to what a
// terminal shows where no pixel was set, and the data reach the bottom
// right corner, which is as far as some terminals paint.
bool paints_every_pixel(const Decoded& d) {
    return !d.registers.empty() && std::count(d.registers.begin(), d.registers.end(), -1) == 0;
}

struct Frame {
    int screen_width, screen_height;
    Terminal terminal;
    PixelSize largest;
    int scale;  // expected: the whole scale, 0 for shrunk
};

void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.screen_width << "x" << f.screen_height << " on " << f.terminal.size.columns << "x" << f.terminal.size.rows
        << " cells of " << f.terminal.cell.width << "x" << f.terminal.cell.height;
}

class SixelFrames : public ::testing::TestWithParam<Frame> {};

TEST_P(SixelFrames, DecodesToTheScaledScreen) {
    const Frame& f = GetParam();
    const pc::Screen screen = sample::saying_screen(f.screen_width, f.screen_height);
    const Placement place = place_picture(f.terminal, Surface::pixels, f.largest, f.screen_width);
    ASSERT_EQ(place.scale, f.scale);
    const Decoded d = SixelDecoder(sixel_frame(screen, place)).run();
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.row, place.row);
    EXPECT_EQ(d.column, place.column);
    ASSERT_EQ(d.width, place.pixels.width);
    ASSERT_EQ(d.height, place.pixels.height);
    EXPECT_EQ(d.colours.at(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_TRUE(paints_every_pixel(d));

    const Picture expected = pool_screen(screen, place.pixels.width, place.pixels.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            ASSERT_EQ(shown(d, x, y), percent(expected.palette[expected.at(x, y)])) << x << "," << y;
    EXPECT_TRUE(sample::ink_matches(screen, d.width, d.height, [&](int x, int y) {
        return shown(d, x, y) != std::array<int, 3>{0, 0, 0};
    }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SixelFrames, ::testing::Values(
    Frame{640, 480, {80, 24, 8, 16}, {}, 0}, Frame{640, 480, {200, 60, 8, 16}, {}, 1},
    Frame{640, 480, {200, 60, 8, 16}, {1000, 1000}, 1}, Frame{640, 480, {240, 67, 8, 16}, {}, 2},
    Frame{640, 350, {100, 40, 0, 0}, {}, 1}, Frame{640, 350, {240, 67, 8, 16}, {}, 2},
    Frame{720, 348, {160, 50, 9, 18}, {}, 1}, Frame{800, 600, {80, 24, 8, 16}, {}, 0},
    Frame{640, 200, {132, 43, 7, 15}, {}, 1}, Frame{640, 480, {300, 90, 8, 16}, {1000, 400}, 0}));

// Random screens, some on a blue background, on terminals of a few sizes, one
// scratch kept for them all: the bytes a new scratch gives, decoding to the
// screen as pooled.
TEST(Sixel, RandomScreensWithAKeptScratchDecodeToTheScaledScreen) {
    constexpr std::array<std::array<int, 2>, 4> SCREENS{{{640, 480}, {640, 350}, {800, 600}, {720, 348}}};
    constexpr std::array<Terminal, 6> TERMINALS{
        {{80, 24, 8, 16}, {200, 60, 8, 16}, {100, 31, 8, 16}, {57, 19, 0, 0}, {1, 1, 8, 16}, {240, 67, 8, 16}}};
    std::mt19937 random(11);
    EncoderScratch kept;
    for (unsigned i = 0; i < 40; ++i) {
        const auto [width, height] = SCREENS[random() % SCREENS.size()];
        const pc::Screen screen = sample::random_screen(width, height, i, i % 5 == 2);
        const Terminal terminal = TERMINALS[random() % TERMINALS.size()];
        const Placement place = place_picture(terminal, Surface::pixels, {}, i % 2 ? width : 0);
        const std::string frame = sixel_frame(screen, place, kept);
        ASSERT_EQ(frame, sixel_frame(screen, place)) << i;
        if (place.empty()) continue;
        const Decoded d = SixelDecoder(frame).run();
        ASSERT_EQ(d.error, "") << i;
        EXPECT_TRUE(paints_every_pixel(d)) << i;
        const Picture expected = pool_screen(screen, place.pixels.width, place.pixels.height);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                ASSERT_EQ(shown(d, x, y), percent(expected.palette[expected.at(x, y)])) << i << ": " << x << "," << y;
    }
}

TEST(Sixel, DefinesOnlyTheColoursInUseAndSelectsEachOncePerBand) {
    pc::Screen screen = sample::black_screen(12, 12);
    sample::draw_line(screen, 0, 0, 11, 0, 1);   // first band: colour 1
    sample::draw_line(screen, 0, 1, 5, 1, 12);   // and colour 12
    sample::draw_line(screen, 0, 11, 11, 11, 12);  // last band: colour 12 only
    const Decoded d = SixelDecoder(sixel_frame(screen, {0, 0, 2, 1, 12, 12, {}, {8, 16}})).run();
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.colours.size(), 3u);
    EXPECT_EQ(d.colours.at(1), percent(screen.palette[1]));
    EXPECT_EQ(d.colours.at(2), percent(screen.palette[12]));
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(shown(d, x, 0), percent(screen.palette[1]));
        EXPECT_EQ(shown(d, x, 1), percent(x <= 5 ? screen.palette[12] : pc::Rgb{}));
        EXPECT_EQ(shown(d, x, 11), percent(screen.palette[12]));
    }
    EXPECT_TRUE(paints_every_pixel(d));
    // Three definitions; the first band: black all across, then each colour
    // (a selection and a run each, a carriage return before it); the band
    // separator; the second band: black, then its colour.
    EXPECT_EQ(d.instructions, 3 + (2 + 3 + 3) + 1 + (2 + 3));
}

// A black screen: the black register's definition, then each band black
// all across, the last only as far down as the image goes.
TEST(Sixel, BlackScreenIsPaintedBlackToItsLastRowAndNothingFitsIsNothing) {
    const pc::Screen screen = sample::black_screen(640, 480);
    const std::string frame = sixel_frame(screen, {3, 1, 10, 4, 80, 62, {}, {8, 16}});
    const Decoded d = SixelDecoder(frame).run();
    ASSERT_EQ(d.error, "");
    EXPECT_TRUE(paints_every_pixel(d));
    EXPECT_EQ(d.instructions, 1 + 1 + 11 + 10);
    EXPECT_TRUE(frame.ends_with("-!80B\x1b\\")) << "the last band's two rows";
    EXPECT_EQ(sixel_frame(screen, {}), "");
}

}  // namespace
}  // namespace term
