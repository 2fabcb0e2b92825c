// Starting graphics: detection, finding the driver, the mode set, and the
// display left alone when anything fails.
#include <gtest/gtest.h>

#include "console.h"
#include "directory.h"
#include "driver_files.h"
#include "driver_image.h"
#include "drivers.h"
#include "graphics.h"
#include "graphics_start.h"
#include "machine.h"
#include "screen.h"
#include "video7_driver.h"

namespace {

using pc::AdapterKind;

// The two numbers are what initgraph left behind: after a failure, driver holds the error code
// instead of a driver number.
struct Started {
    int driver, mode;
    bool graphics_shown;
};

// A freshly powered machine with the standard drivers registered, whose
// current directory holds these files.
Started start(AdapterKind adapter, const pc::Directory& files = {}, const char* path = "") {
    pc::install_adapter(adapter);
    pc::Console console;
    // The lambda refers to the caller's files, which may be a temporary, so the console holding it
    // is replaced before start returns.
    console.read_file = [&files](const char* name, std::span<std::uint8_t> buffer) {
        return pc::read_directory_file(files, name, buffer);
    };
    pc::install_console(std::move(console));
    registerfardriver(egavga_driver_image());
    registerfardriver(herc_driver_image());
    // DETECT makes initgraph choose from the installed adapter and write its choice, or an error,
    // over both variables.
    int driver = DETECT, mode = -1;
    initgraph(&driver, &mode, path);
    pc::install_console({});
    return {driver, mode, pc::capture_screen().graphics};
}

struct DetectCase {
    AdapterKind adapter;
    // maxx and maxy are the last valid coordinates, one less than the size: 639 and 479 for 640 x
    // 480.
    int driver, mode, maxx, maxy;
};

class Detection : public testing::TestWithParam<DetectCase> {};

TEST_P(Detection, GivesTheDriverNumberModeAndScreen) {
    const DetectCase c = GetParam();
    const Started s = start(c.adapter);
    EXPECT_EQ(s.driver, c.driver);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_TRUE(s.graphics_shown);
    EXPECT_EQ(getmaxx(), c.maxx);
    EXPECT_EQ(getmaxy(), c.maxy);
    restorecrtmode();
    EXPECT_FALSE(pc::capture_screen().graphics);
}

// detectgraph answers as initgraph would, and the card stays in text mode.
TEST_P(Detection, DetectgraphGivesTheSameDriverAndModeWithoutGraphics) {
    const DetectCase c = GetParam();
    start(c.adapter);
    // Going back to text mode keeps the adapter installed and the drivers registered, so
    // detectgraph is asked under the same conditions as initgraph was.
    restorecrtmode();
    int driver = DETECT, mode = -1;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_FALSE(pc::capture_screen().graphics);
}

INSTANTIATE_TEST_SUITE_P(Adapters, Detection, testing::Values(
    DetectCase{AdapterKind::vga, VGA, 2, 639, 479},
    DetectCase{AdapterKind::plain_vga, VGA, 2, 639, 479},
    DetectCase{AdapterKind::ega, EGA, 1, 639, 349},
    DetectCase{AdapterKind::ega64, EGA64, 0, 639, 199},
    DetectCase{AdapterKind::ega_mono, EGAMONO, 3, 639, 349},
    DetectCase{AdapterKind::hercules, HERCMONO, 0, 719, 347}));

TEST(Detection, NoAdapterOrAnUnheldDriverLeavesTheDisplayInTextMode) {
    const Started none = start(AdapterKind::none);
    EXPECT_EQ(none.driver, GR_NOT_DETECTED);
    EXPECT_FALSE(none.graphics_shown);
    // start registers only the EGA/VGA and Hercules drivers and here gets no files, so the CGA is
    // detected but its driver cannot be found.
    const Started cga = start(AdapterKind::cga);
    EXPECT_EQ(cga.driver, GR_FILE_NOT_FOUND);
    EXPECT_FALSE(cga.graphics_shown);
    restorecrtmode();
    EXPECT_FALSE(pc::capture_screen().graphics);
    // Detection itself finds the CGA, for which no driver is registered.
    int driver = DETECT, mode = -1;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, CGA);
    EXPECT_EQ(mode, 0);
    pc::install_adapter(AdapterKind::none);
    // driver still holds CGA here and not DETECT, which shows that the answer comes from the
    // adapter and not from the value passed in.
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, GR_NOT_DETECTED);
}

TEST(DriverFiles, ADriverFileInTheGivenDirectoryServesItsAdapter) {
    // The three starts cover a directory without a closing slash, a lower-case file name in the
    // current directory, and a directory with the slash.
    const Started s = start(AdapterKind::cga, {{"drivers/CGA.DRV", bytes_of(cga_driver_image())}}, "drivers");
    EXPECT_EQ(s.driver, CGA);
    EXPECT_EQ(s.mode, 4);
    EXPECT_TRUE(s.graphics_shown);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 199);
    EXPECT_STREQ(getmodename(4), "640 x 200 CGA");
    restorecrtmode();

    EXPECT_EQ(start(AdapterKind::cga, {{"cga.drv", bytes_of(cga_driver_image())}}).driver, CGA);
    restorecrtmode();
    EXPECT_EQ(start(AdapterKind::cga, {{"drivers/CGA.DRV", bytes_of(cga_driver_image())}}, "drivers/").driver, CGA);
    restorecrtmode();
}

TEST(DriverFiles, BadFilesGiveANegativeCodeAndNoGraphics) {
    for (const BadDriverFile& bad : bad_cga_driver_files()) {
        const Started s = start(AdapterKind::cga, {{"CGA.DRV", bad.bytes}});
        EXPECT_EQ(s.driver, bad.error) << bad.what;
        EXPECT_FALSE(s.graphics_shown) << bad.what;
    }
}

TEST(DriverFiles, AModeSetTheCardTakesAsAnotherPutsTheTextModeBack) {
    std::vector<std::uint8_t> bytes = bytes_of(cga_driver_image());
    // The patch goes into the first mode record, right after the header. 0x86 is 6 with the top
    // bit set, so the number asked for differs from mode 6 itself, and the start must end in
    // GR_INVALID_MODE.
    bytes[DRIVER_HEADER_SIZE + RECORD_SET_NUMBER] = 0x86;  // mode 6, asked to keep display memory
    const Started s = start(AdapterKind::cga, {{"CGA.DRV", bytes}});
    EXPECT_EQ(s.driver, GR_INVALID_MODE);
    EXPECT_FALSE(s.graphics_shown);
}

TEST(ModeNames, AreThoseOfTheRunningDriverForItsAdapter) {
    start(AdapterKind::vga);
    EXPECT_STREQ(getmodename(2), "640 x 480 VGA");
    // Mode 0 is not the one running: names are given for the driver's other modes too.
    EXPECT_STREQ(getmodename(0), "640 x 200 VGA");
    restorecrtmode();
}

TEST(ModeNames, TheMonochromeEgaModeIsNamedInFull) {
    start(AdapterKind::ega_mono);
    EXPECT_STREQ(getmodename(3), "640 x 350 EGA mono");
    restorecrtmode();
}

TEST(ModeNames, TheVideoSevenDriverForAMonochromeEgaNamesEveryModeMono) {
    ASSERT_GE(start_graphics(AdapterKind::ega_mono, video7_driver_image()), 0);
    // Even 15 and 200 get the mono name, whereas on the VGA below the same driver calls mode 4
    // invalid.
    for (const int mode : {0, 1, 2, 3, 4, 9, 15, 200}) EXPECT_STREQ(getmodename(mode), "V7_VEGA_HiEGA MONO") << mode;
    restorecrtmode();
    ASSERT_GE(start_graphics(AdapterKind::vga, video7_driver_image()), 0);
    EXPECT_STREQ(getmodename(2), "V7_VEGA_HiVGA");
    EXPECT_STREQ(getmodename(4), "INVALID MODE");
    restorecrtmode();
}

TEST(Restore, PutsBackTheTextModeThatWasThereAndDoesNothingWithoutGraphics) {
    pc::install_adapter(AdapterKind::vga);
    int heard = 0;
    // Registered only after the adapter is installed, so that the count covers restorecrtmode
    // alone.
    pc::on_display_change([&](bool) { ++heard; });
    restorecrtmode();
    EXPECT_EQ(heard, 0);
    // The handler refers to the local counter and must be removed before that goes out of scope.
    pc::on_display_change({});
}

}  // namespace
