// Stroked text: the scale table, textwidth and the centring rule, measured
// against the Triplex font's widths.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "adapter.h"
#include "machine.h"
#include "drivers.h"
#include "graphics_start.h"
#include "graphics.h"
#include "screen.h"
#include "screen_ink.h"

namespace {

class Text : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(start_graphics(pc::AdapterKind::vga, egavga_driver_image()), VGA);
    }
    void TearDown() override { restorecrtmode(); }

    static int width_at(int size, const char* text) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
        return textwidth(text);
    }
};

TEST_F(Text, WidthsFollowTheScaleTable) {
    const char* line = "IF ANYTHING CAN GO WRONG,";   // 455 font units
    const std::array<int, 11> expected{455, 273, 303, 341, 455, 606, 758, 910, 1137, 1365, 1820};
    for (int size = 0; size <= 10; ++size) EXPECT_EQ(width_at(size, line), expected[size]) << size;
    EXPECT_EQ(width_at(11, line), 1820);
    EXPECT_EQ(width_at(255, line), 1820);
    EXPECT_EQ(width_at(256 + 4, line), 455);   // only the low 8 bits count
    EXPECT_EQ(width_at(4, "IT WILL."), 116);
    EXPECT_EQ(width_at(4, "m I A "), 32 + 16 + 10 + 16 + 19 + 16);
    EXPECT_EQ(width_at(4, "\x01\x1f\xff"), 0);
    EXPECT_EQ(width_at(4, ""), 0);
}

// Measuring keeps the widths of recent texts: a text written over another in
// the same memory, longer, shorter or too long to keep, measures as itself.
TEST_F(Text, AWidthFollowsTheTextInMemoryReusedForAnother) {
    const std::string long_text(70, 'A');
    struct Case {
        const char* text;
        int width;
    };
    const std::array<Case, 8> cases{{{"IT WILL.", 116},
                                     {"m I A ", 109},
                                     {"m I A m", 141},
                                     {"m I", 58},
                                     {long_text.c_str(), 70 * 19},
                                     {"I", 10},
                                     {"", 0},
                                     {"IT WILL.", 116}}};
    std::array<char, 80> buffer{};
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            std::strcpy(buffer.data(), c.text);
            EXPECT_EQ(width_at(4, buffer.data()), c.width) << c.text;
        }
}

TEST_F(Text, CentredTextStartsAtXMinusHalfTheWidthPlusOneOnABaselineHalfTheHeightBelow) {
    for (int size : {3, 4, 5, 8}) {
        cleardevice();
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        setcolor(15);
        const char* text = "HIH";
        const int w = textwidth(text);
        outtextxy(300, 200, text);
        const auto ink = find_ink(pc::capture_screen());
        ASSERT_TRUE(ink);
        static constexpr std::array<std::array<int, 2>, 9> SCALE{{{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}}};
        const int m = SCALE[size][0], d = SCALE[size][1];
        const int baseline = 200 + (31 * m / d) / 2;
        EXPECT_EQ(ink->bottom, baseline) << size;
        EXPECT_EQ(ink->top, baseline - 24 * m / d) << size;
        EXPECT_GE(ink->left, 300 - w / 2 + 1) << size;
        EXPECT_LE(ink->right, 300 - w / 2 + w) << size;
    }
}

TEST_F(Text, StrokesAreClippedToTheScreenWithoutWrappingIntoOtherRows) {
    // The same text drawn hanging off the top-left corner and wholly on the
    // screen 300 pixels further: where the first is visible, the two agree.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 10);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(1);
    outtextxy(60, 20, "WAVE");
    const pc::Screen cut = pc::capture_screen();
    cleardevice();
    outtextxy(360, 320, "WAVE");
    const pc::Screen whole = pc::capture_screen();
    int lit = 0;
    for (int y = 0; y + 300 < 480; ++y)
        for (int x = 0; x + 300 < 640; ++x) {
            const auto a = cut.pixels[static_cast<std::size_t>(y) * 640 + x];
            const auto b = whole.pixels[static_cast<std::size_t>(y + 300) * 640 + x + 300];
            ASSERT_EQ(a, b) << x << "," << y;
            lit += a != 0;
        }
    EXPECT_GT(lit, 1000);
    const auto ink = find_ink(cut);
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->left, 0);
    EXPECT_EQ(ink->top, 0);
    // Nothing wraps round to the right-hand edge or the bottom rows.
    EXPECT_LT(ink->right, 400);
    EXPECT_LT(ink->bottom, 200);
    cleardevice();
    outtextxy(-30000, 30000, "far away");
    EXPECT_FALSE(find_ink(pc::capture_screen()));
}

TEST_F(Text, PaletteEntryOneShowsTheColourValue) {
    setpalette(1, 0x3C);
    setcolor(1);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    outtextxy(100, 100, "A");
    EXPECT_EQ(ink_colour(pc::capture_screen()), pc::ega_colour(0x3C));
    cleardevice();
    EXPECT_FALSE(find_ink(pc::capture_screen()));
}

}  // namespace

namespace {

class DeferredText : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(start_graphics(pc::AdapterKind::vga, egavga_driver_image()), VGA); }
    void TearDown() override { restorecrtmode(); }
};

// Text drawn in colour 15 sets all four planes: reading any plane through
// the card, as a driver or the BIOS would, finds its ink.
bool plane_zero_has_ink() {
    pc::outportb(0x3CE, 4);   // read map: plane 0
    pc::outportb(0x3CF, 0);
    for (std::uint16_t offset = 0; offset < 80 * 480; ++offset)
        if (pc::peekb(0xA000, offset)) return true;
    return false;
}

TEST_F(DeferredText, TextIsInDisplayMemoryForWhoeverReadsItNext) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    setcolor(15);
    outtextxy(100, 100, "INK");
    EXPECT_TRUE(plane_zero_has_ink());
}

TEST_F(DeferredText, AClearDropsTextNobodySawAndLaterTextStillAppears) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    setcolor(15);
    outtextxy(100, 100, "GONE");
    cleardevice();
    EXPECT_FALSE(plane_zero_has_ink());
    outtextxy(300, 300, "HERE");
    outtextxy(300, 400, "TOO");
    const pc::Screen screen = pc::capture_screen();
    const auto bands = ink_bands(screen);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_GT(bands[0].top, 250);
    // The report of the text follows the pixels: the dropped line is not in it.
    ASSERT_EQ(screen.texts.size(), 2u);
    EXPECT_EQ(screen.texts[0].text, "HERE");
    EXPECT_EQ(screen.texts[1].text, "TOO");
    EXPECT_EQ(screen.texts[0].colour, 15);
    cleardevice();
    EXPECT_TRUE(pc::capture_screen().texts.empty());
}

}  // namespace
