// A sixel image read from the card's planes is the image read from the
// screen's pixels, byte for byte: sayings drawn on each planar card in both
// editions, screens of several inks drawn through the card's ports, at the
// sizes of several terminals.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "adapter.h"
#include "draw_saying.h"
#include "drivers.h"
#include "frame.h"
#include "graphics.h"
#include "graphics_start.h"
#include "machine.h"
#include "saying_table.h"
#include "screen.h"
#include "sixel.h"
#include "split_saying.h"
#include "video7_driver.h"
#include "video_bios.h"

namespace term {
namespace {

constexpr std::uint16_t PLANAR_SEGMENT = 0xA000;
constexpr std::uint16_t SEQUENCER_INDEX = 0x3C4, SEQUENCER_DATA = 0x3C5, MAP_MASK = 2;

struct Card {
    const char* name;
    pc::AdapterKind kind;
    bool video7;
};

constexpr std::array<Card, 6> CARDS{{{"vga", pc::AdapterKind::vga, false},
                                     {"ega", pc::AdapterKind::ega, false},
                                     {"ega64", pc::AdapterKind::ega64, false},
                                     {"egamono", pc::AdapterKind::ega_mono, false},
                                     {"plainvga", pc::AdapterKind::plain_vga, false},
                                     {"video7", pc::AdapterKind::vga, true}}};

// Terminals the image grows the screens on: 1x, 2x, the 4:3 stretch of the
// screens of fewer lines, and cells of other sizes.
constexpr std::array<Terminal, 6> TERMINALS{{{{100, 31}, {8, 16}},
                                             {{200, 61}, {8, 16}},
                                             {{240, 67}, {8, 16}},
                                             {{101, 38}, {9, 19}},
                                             {{400, 120}, {8, 16}},
                                             {{161, 61}, {7, 15}}}};

void draw(int index) {
    static line_buffer buffer{};
    line_node* head = nullptr;
    std::int16_t count = 0;
    split_saying(saying_table[index], &head, &count, buffer);
    draw_saying(head, count);
}

// `bits` written at an address in the planes of `planes` alone.
void poke_planes(std::uint16_t offset, std::uint8_t planes, std::uint8_t bits) {
    pc::outportb(SEQUENCER_INDEX, MAP_MASK);
    pc::outportb(SEQUENCER_DATA, planes);
    pc::pokeb(PLANAR_SEGMENT, offset, bits);
    pc::outportb(SEQUENCER_DATA, 0x0F);
}

// The screen's image both ways on every terminal it grows on, and the
// whole frame both ways on the first of them, in colour and without.
void expect_same_images(const std::string& what) {
    pc::Planes planes;
    ASSERT_TRUE(pc::capture_planes(planes)) << what;
    const pc::Screen screen = pc::capture_screen();
    EncoderScratch kept;
    int grown = 0;
    Terminal first_grown;
    for (const Terminal& terminal : TERMINALS) {
        const Placement placement = place_picture(terminal, Surface::pixels, {}, planes.width);
        if (!sixel_grows(placement, planes.width, planes.height)) continue;
        if (grown++ == 0) first_grown = terminal;
        ASSERT_EQ(sixel_frame(planes, placement, kept), sixel_frame(screen, placement))
            << what << " on " << terminal.size.columns << "x" << terminal.size.rows;
    }
    EXPECT_GE(grown, 2) << what;
    for (const bool colourless : {false, true}) {
        const Presentation sixel{Protocol::sixel, GlyphSet::half_blocks, ColourDepth::direct, {}, colourless};
        ASSERT_TRUE(frame_from_planes(planes, first_grown, sixel));
        FrameHistory from_planes, from_pixels;
        ASSERT_EQ(compose_frame(planes, first_grown, sixel, from_planes, kept),
                  compose_frame(screen, first_grown, sixel, from_pixels))
            << what << (colourless ? " without colour" : "");
    }
}

class SixelFromPlanes : public testing::TestWithParam<Card> {
protected:
    void SetUp() override {
        const Card& card = GetParam();
        ASSERT_GE(start_graphics(card.kind, card.video7 ? video7_driver_image() : egavga_driver_image()), 0);
    }
    void TearDown() override { restorecrtmode(); }
};

TEST_P(SixelFromPlanes, SayingsGiveTheBytesOfTheScreensPixels) {
    for (int index = 0; index < SAYING_COUNT; ++index) {
        draw(index);
        expect_same_images(std::string(GetParam().name) + " saying " + std::to_string(index));
    }
}

// Inks in other planes over a saying and beside it, a row with no pixel of
// index 0 (every plane all across), then index 0 itself shown as ink, and
// a screen with no pixel of index 0.
TEST_P(SixelFromPlanes, ScreensOfSeveralInksGiveTheBytesOfTheScreensPixels) {
    draw(40);
    const int bytes_per_line = getmaxx() / 8 + 1;
    const auto at = [&](int y, int x) { return static_cast<std::uint16_t>(y * bytes_per_line + x); };
    for (int x = 0; x < bytes_per_line; x += 3) poke_planes(at(100, x), 0x06, 0xF0);
    for (int y = 0; y < getmaxy(); y += 7) poke_planes(at(y, y % bytes_per_line), 0x08, 0x3C);
    for (int x = 0; x < bytes_per_line; ++x) poke_planes(at(31, x), 0x0F, 0xFF);
    poke_planes(at(getmaxy() / 2, 0), 0x02, 0x81);
    expect_same_images(std::string(GetParam().name) + " in several inks");
    for (int x = 0; x < bytes_per_line; ++x) poke_planes(at(31, x), 0x0F, 0);
    for (int y = 0; y <= getmaxy(); ++y) poke_planes(at(y, 0), 0x01, 0xFF);
    expect_same_images(std::string(GetParam().name) + " with a full column of ink");
    setpalette(0, 0x01);
    expect_same_images(std::string(GetParam().name) + " on an ink background");
    pc::fillb(PLANAR_SEGMENT, 0, 0xFF, at(getmaxy() + 1, 0));
    poke_planes(at(getmaxy() / 3, 0), 0x0E, 0);
    expect_same_images(std::string(GetParam().name) + " with no pixel of index 0");
}

INSTANTIATE_TEST_SUITE_P(Cards, SixelFromPlanes, testing::ValuesIn(CARDS),
                         [](const testing::TestParamInfo<Card>& card) { return std::string(card.param.name); });

// Where the planes cannot be read as they are, the screen is decoded.
TEST(CapturePlanes, IsRefusedOutsideWholePlanarScreens) {
    pc::Planes planes;
    pc::install_adapter(pc::AdapterKind::ega64);
    pc::Registers mode{0x0010};  // 640 x 350 takes more than the 64K card's planes: its lines wrap
    pc::int10h(mode);
    EXPECT_FALSE(pc::capture_planes(planes));
    pc::Registers smaller{0x000E};
    pc::int10h(smaller);
    EXPECT_TRUE(pc::capture_planes(planes));
    EXPECT_EQ(planes.width, 640);
    EXPECT_EQ(planes.height, 200);
    pc::Registers text{0x0003};
    pc::int10h(text);
    EXPECT_FALSE(pc::capture_planes(planes));
    ASSERT_GE(start_graphics(pc::AdapterKind::hercules, egavga_driver_image()), 0);
    EXPECT_FALSE(pc::capture_planes(planes));
    restorecrtmode();
}

}  // namespace
}  // namespace term
