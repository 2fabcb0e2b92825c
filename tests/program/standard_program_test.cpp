// The standard program as a user meets it: an adapter, a clock and keys in;
// screens, standard output and the exit status out.
#include <gtest/gtest.h>

#include <string>

#include "due_screens.h"
#include "screen_ink.h"
#include "console.h"
#include "driver_files.h"
#include "saying_table.h"
#include "program_run.h"
#include "session.h"

namespace {

using pc::AdapterKind;
using Kind = pc::SessionEvent::Kind;

constexpr const char* REFUSAL = "EGA/VGA or Hercules video adaptor required\n";
constexpr int ESC = 27;

// The report of the text on a screen, as the saying it came from.
std::string reported_saying(const pc::Screen& screen) {
    // Joins the reported lines with a newline between them, the form in which saying_table holds a
    // saying, so the result can be compared with a table entry directly.
    std::string text;
    for (const pc::ShownText& line : screen.texts) text += (text.empty() ? "" : "\n") + line.text;
    return text;
}

// DueScreens is given the same clock as the run and so predicts the saying due on each screen. Two
// keys give three screens, because the first saying is drawn before any key is read.
TEST(StandardProgram, EachScreenReportsJustTheLinesOfItsSayingInItsColour) {
    DueScreens due(clock_showing_first(64));
    const auto r = run(AdapterKind::vga, clock_showing_first(64), {'a', 'b'});
    ASSERT_EQ(r.screens.size(), 3u);
    for (const pc::Screen& screen : r.screens) {
        EXPECT_EQ(reported_saying(screen), saying_table[due.next().saying]);
        // Starting from 0 and moving down with each line, this requires the baselines to increase
        // strictly, so the lines must be reported from top to bottom without sharing a row.
        int baseline = 0;
        for (const pc::ShownText& line : screen.texts) {
            EXPECT_EQ(line.colour, 1);
            EXPECT_GT(line.height, 0);
            EXPECT_GT(line.baseline, baseline);
            EXPECT_GE(line.x, 0);
            baseline = line.baseline;
        }
    }
}

TEST(StandardProgram, EscAsFirstKeyShowsOneSayingAndExitsZero) {
    const auto r = run(AdapterKind::vga, 1234, {ESC});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_TRUE(find_ink(r.screens[0]));
    // The list is compared whole, so it also proves that graphics went on and off just once and
    // that nothing was printed.
    EXPECT_EQ(kinds(r), (std::vector<Kind>{Kind::graphics_on, Kind::graphics_off}));
}

// Seven keys give seven screens: one before the first key, one for each of the six other keys,
// none for Esc. 0x11B has the same low byte as Esc (0x1B), so a program that looked only at that
// byte would stop there with four screens.
TEST(StandardProgram, EveryOtherKeyShowsAnotherSaying) {
    // a, F1, Ctrl+C, the extended key whose scan code is 0x1B, Ctrl+S, Ctrl+Z, then Esc.
    const auto r = run(AdapterKind::vga, 99, {'a', 0x13B, 3, 0x11B, 19, 26, ESC});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.screens.size(), 7u);
    for (const auto& screen : r.screens) EXPECT_TRUE(find_ink(screen));
}

// The two line centres, 202 and 277, lie 37 rows above and 38 below the middle row, 479 / 2 = 239.
// The expected rows follow from these, so a change to the line spacing or the scaling shows up
// here.
TEST(StandardProgram, EntryZeroOnVgaIsDrawnAtSizeFiveCentred) {
    const auto r = run(AdapterKind::vga, clock_showing_first(0));
    ASSERT_EQ(r.screens.size(), 1u);
    const pc::Screen& s = r.screens[0];
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    const auto bands = ink_bands(s);
    ASSERT_EQ(bands.size(), 2u);
    // Size 5 scales by 4/3: caps 32 rows above the baseline, which lies
    // floor(41 / 2) = 20 rows below each line's centre (202 and 277).
    EXPECT_EQ(bands[0].top, 222 - 32);
    // The comma's tail is part of the first band, so that band's own bottom lies below the
    // baseline. Limiting the search to row 222 checks that the letters reach it.
    EXPECT_EQ(find_ink(s, 0, 222)->bottom, 222);   // the comma alone reaches below
    EXPECT_EQ(bands[1].top, 297 - 32);
    EXPECT_EQ(bands[1].bottom, 297);
    // Centred on column 319: the lines, 606 and 154 pixels wide at this size,
    // start at 319 - 303 + 1 and 319 - 77 + 1; their first letters' ink a few
    // pixels in, their last within the width.
    EXPECT_GE(bands[0].left, 17);
    EXPECT_LE(bands[0].left, 17 + 6);
    EXPECT_LE(bands[0].right, 17 + 606 - 1);
    EXPECT_GE(bands[1].left, 243);
    EXPECT_LE(bands[1].left, 243 + 6);
    EXPECT_LE(bands[1].right, 243 + 154 - 1);
}

// 777 + 65536 has the same low 16 bits as 777, so both clocks must give the same run. The palettes
// are compared as well as the pixels, because a line is drawn in colour 1 whatever the saying's
// colour, and only the palette shows which colour that is.
TEST(StandardProgram, TheClockDecidesTheSequenceModulo65536Seconds) {
    const std::vector<int> keys{'x', 'y', 'z', ' '};
    const auto first = run(AdapterKind::vga, 777, keys);
    const auto same = run(AdapterKind::vga, 777, keys);
    const auto later = run(AdapterKind::vga, 777 + 65536, keys);
    const auto other = run(AdapterKind::vga, 778, keys);
    ASSERT_EQ(first.screens.size(), 5u);
    for (std::size_t i = 0; i < first.screens.size(); ++i) {
        EXPECT_EQ(first.screens[i].pixels, same.screens[i].pixels);
        EXPECT_EQ(first.screens[i].palette, same.screens[i].palette);
        EXPECT_EQ(first.screens[i].pixels, later.screens[i].pixels);
        EXPECT_EQ(first.screens[i].palette, later.screens[i].palette);
    }
    // One differing screen is enough, since two different sequences may still pick the same saying
    // at the same place.
    bool differs = false;
    for (std::size_t i = 0; i < first.screens.size(); ++i) differs |= first.screens[i].pixels != other.screens[i].pixels;
    EXPECT_TRUE(differs);
}

// The brightest component must reach 0xAA, two thirds of 0xFF. Black fails, and so does a colour
// such as (0x55, 0, 0x55), while (0xAA, 0, 0) passes. The 301 screens give the sequence many
// chances to break the rule.
TEST(StandardProgram, TheColourIsNeverBlackNorOnlyOneThirdComponents) {
    std::vector<int> keys(300, 'k');
    const auto r = run(AdapterKind::vga, 4242, keys);
    ASSERT_EQ(r.screens.size(), 301u);
    for (const auto& s : r.screens) {
        const pc::Rgb c = ink_colour(s);
        EXPECT_GE(std::max({c.r, c.g, c.b}), 0xAA) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

TEST(StandardProgram, HerculesDrawsInItsOneForegroundColour) {
    const auto r = run(AdapterKind::hercules, 5, std::vector<int>(20, 'h'));
    // A refused run has no screens, and the loop below would then pass without checking anything,
    // so the status is asserted first.
    ASSERT_EQ(r.status, 0);
    for (const auto& s : r.screens) {
        EXPECT_EQ(s.width, 720);
        EXPECT_EQ(s.height, 348);
        EXPECT_EQ(ink_colour(s), s.palette[1]);
    }
}

struct ScreenCase {
    AdapterKind adapter;
    int width, height;
};

class StandardScreens : public testing::TestWithParam<ScreenCase> {};

// The middle row is (height - 1) / 2, for example 239 of 480 rows or 99 of 200. The size is
// checked for every clock tried, the position only for the first suitable saying.
TEST_P(StandardScreens, EachAcceptedAdapterGetsItsScreenAndAOneLineSayingOnTheMiddleRow) {
    const ScreenCase c = GetParam();
    // Find a clock whose first saying has one line: its ink then straddles getmaxy / 2.
    for (std::int32_t t = 0; t < 2000; ++t) {
        const auto r = run(c.adapter, t);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.screens.size(), 1u);
        EXPECT_EQ(r.screens[0].width, c.width);
        EXPECT_EQ(r.screens[0].height, c.height);
        const auto bands = ink_bands(r.screens[0]);
        // Ink of several lines can run together into one band, so a single band spanning more than
        // 60 rows is not taken for one line.
        if (bands.size() != 1 || bands[0].bottom - bands[0].top > 60) continue;
        EXPECT_LT(bands[0].top, (c.height - 1) / 2);
        EXPECT_GT(bands[0].bottom, (c.height - 1) / 2);
        return;
    }
    // Reached only if none of the 2000 clocks gave a suitable saying, so the test cannot pass
    // without having checked a position.
    FAIL() << "no one-line saying came up";
}

// Each case is named after its size, such as 640x480. Test names must be unique within a suite, so
// a further adapter with a size already listed needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Adapters, StandardScreens,
                         testing::Values(ScreenCase{AdapterKind::vga, 640, 480}, ScreenCase{AdapterKind::ega, 640, 350},
                                         ScreenCase{AdapterKind::ega64, 640, 200}, ScreenCase{AdapterKind::hercules, 720, 348}),
                         [](const auto& param_info) { return std::to_string(param_info.param.width) + "x" + std::to_string(param_info.param.height); });

TEST(StandardProgram, NoUsableAdapterIsRefusedWithoutLeavingTextMode) {
    for (AdapterKind adapter : {AdapterKind::none, AdapterKind::cga}) {
        const auto r = run(adapter, 0);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.output, REFUSAL);
        EXPECT_TRUE(r.screens.empty());
        // A lone output event means graphics never started, so there was no mode to leave.
        EXPECT_EQ(kinds(r), std::vector<Kind>{Kind::output});
    }
}

TEST(StandardProgram, MonochromeEgaStartsGraphicsThenIsRefusedInTextMode) {
    const auto r = run(AdapterKind::ega_mono, 0);
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, REFUSAL);
    EXPECT_TRUE(r.screens.empty());
    // The order matters: the message must come after graphics_off, so that it is printed on the
    // text screen.
    EXPECT_EQ(kinds(r), (std::vector<Kind>{Kind::graphics_on, Kind::graphics_off, Kind::output}));
}

// 200 keys make 201 passes, so even one node lost per pass would leave 201 extra blocks. The peak
// limit also catches nodes that are kept through the run and released only at its end.
TEST(StandardProgram, NoLineNodeOutlivesItsPass) {
    const auto before = pc::heap_use();
    const auto r = run(AdapterKind::vga, 31, std::vector<int>(200, 'n'));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(pc::heap_use().blocks, before.blocks);
    EXPECT_LE(pc::heap_use().peak_blocks, 5);
}

}  // namespace

namespace {

// Without the file this adapter is refused before graphics start. With it the driver loads, and
// the refusal comes only after the mode has been entered and left again.
TEST(StandardProgram, CgaWithItsDriverFileStartsGraphicsThenIsRefused) {
    const auto r = pc::run_session({AdapterKind::cga, 0, {}, {{"CGA.DRV", bytes_of(cga_driver_image())}}});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, REFUSAL);
    EXPECT_EQ(kinds(r), (std::vector<Kind>{Kind::graphics_on, Kind::graphics_off, Kind::output}));
}

}  // namespace

namespace {

// The program prints the same refusal whatever is wrong with the file, so the error code stored
// with each case is not used here; the case's description marks a failure instead.
TEST(StandardProgram, ABadDriverFileIsRefusedWithoutGraphics) {
    for (const BadDriverFile& bad : bad_cga_driver_files()) {
        const auto r = pc::run_session({AdapterKind::cga, 0, {}, {{"CGA.DRV", bad.bytes}}});
        EXPECT_EQ(r.status, 255) << bad.what;
        EXPECT_EQ(r.output, REFUSAL) << bad.what;
        EXPECT_EQ(kinds(r), std::vector<Kind>{Kind::output}) << bad.what;
    }
}

}  // namespace
