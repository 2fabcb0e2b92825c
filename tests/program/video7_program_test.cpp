// The Video Seven program as a user meets it: only a VGA-class card with the
// extended mode is accepted, and the sayings are laid out on 800 x 600.
#include <gtest/gtest.h>

#include "machine.h"
#include "driver_files.h"
#include "drivers.h"
#include "due_screens.h"
#include "screen_ink.h"
#include "program_run.h"
#include "session.h"

namespace {

using pc::AdapterKind;
using Kind = pc::SessionEvent::Kind;

constexpr const char* REFUSAL = "Video 7 Vega VGA video adaptor required\n";

TEST(Video7Program, VgaIsAcceptedAndEntryZeroIsDrawnAtSizeSixOn800By600) {
    const auto r = run(AdapterKind::vga, clock_showing_first(0), {'a', 27});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
    ASSERT_EQ(r.screens.size(), 2u);
    const pc::Screen& s = r.screens[0];
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    // Size 6 scales by 5/3: caps 40 above the baseline, 25 below each centre (254, 344).
    const auto bands = ink_bands(s);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].top, 254 + 25 - 40);
    EXPECT_EQ(bands[1].top, 344 + 25 - 40);
    EXPECT_EQ(bands[1].bottom, 344 + 25);
    // Centred on column 399: 758 and 193 pixels wide, starting at 21 and 304.
    EXPECT_GE(bands[0].left, 21);
    EXPECT_LE(bands[0].left, 21 + 7);
    EXPECT_LE(bands[0].right, 21 + 758 - 1);
    EXPECT_GE(bands[1].left, 304);
    EXPECT_LE(bands[1].left, 304 + 7);
    EXPECT_LE(bands[1].right, 304 + 193 - 1);
    EXPECT_EQ(kinds(r), (std::vector<Kind>{Kind::graphics_on, Kind::graphics_off}));
}

TEST(Video7Program, AOneLineSayingIsCentredOnRow299) {
    for (std::int32_t t = 0; t < 2000; ++t) {
        const auto r = run(AdapterKind::vga, t);
        const auto bands = ink_bands(r.screens.at(0));
        if (bands.size() != 1 || bands[0].bottom - bands[0].top > 80) continue;
        EXPECT_LT(bands[0].top, 299);
        EXPECT_GT(bands[0].bottom, 299);
        return;
    }
    FAIL() << "no one-line saying came up";
}

// Detection cannot tell a VGA without the Video Seven BIOS from one with
// it: the mode's name is accepted, the extension's mode call does nothing,
// and the card stays in text mode while each key draws where it shows nothing.
TEST(Video7Program, AVgaWithoutTheExtensionIsAcceptedAndStaysInTextModeUntilEsc) {
    const auto r = run(AdapterKind::plain_vga, 0, {'a', 'b'});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.keys_read, 3);
    ASSERT_EQ(r.screens.size(), 3u);
    for (const pc::Screen& s : r.screens) EXPECT_FALSE(s.graphics);
    EXPECT_TRUE(r.events.empty());
}

// So does a Hercules card with a crafted driver file naming its mode so.
TEST(Video7Program, ACraftedHerculesDriverIsAcceptedAndStaysInTextModeUntilEsc) {
    const auto r = run(AdapterKind::hercules, 0, {'a'}, {{"HERC.DRV", bytes_of(text_mode_herc_driver_image())}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keys_read, 2);
    for (const pc::Screen& s : r.screens) EXPECT_FALSE(s.graphics);
    EXPECT_TRUE(r.events.empty());
}

// Their modes' names would be refused once graphics started; they are
// refused before, so the way back to text mode cannot clear the screen.
TEST(Video7Program, EgaClassAdaptersAreRefusedBeforeGraphicsStart) {
    for (AdapterKind adapter : {AdapterKind::ega, AdapterKind::ega64, AdapterKind::ega_mono}) {
        const auto r = run(adapter, 0);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.output, REFUSAL);
        EXPECT_TRUE(r.screens.empty());
        EXPECT_EQ(kinds(r), std::vector<Kind>{Kind::output});
    }
}

TEST(Video7Program, AdaptersWithoutAHeldDriverAreRefusedWithoutLeavingTextMode) {
    for (AdapterKind adapter : {AdapterKind::hercules, AdapterKind::cga, AdapterKind::none}) {
        const auto r = run(adapter, 0);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.output, REFUSAL);
        EXPECT_EQ(kinds(r), std::vector<Kind>{Kind::output});
    }
}

TEST(Video7Program, ADriverFileForSuchAnAdapterGivesGraphicsThenTheRefusal) {
    const auto r = run(AdapterKind::hercules, 0, {}, {{"HERC.DRV", bytes_of(herc_driver_image())}});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.output, REFUSAL);
    EXPECT_EQ(kinds(r), (std::vector<Kind>{Kind::graphics_on, Kind::graphics_off, Kind::output}));
}

}  // namespace

