// The emulated cards: where a pixel lives in their memory, what their
// registers do, and what the monitor shows.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <span>
#include <vector>

#include "adapter.h"
#include "machine.h"
#include "screen.h"
#include "video_bios.h"

namespace {

using pc::AdapterKind;

void set_mode(std::uint16_t mode) {
    pc::Registers r{.ax = mode};
    pc::int10h(r);
}

std::uint8_t pixel(const pc::Screen& s, int x, int y) { return s.pixels[static_cast<std::size_t>(y) * s.width + x]; }

void map_mask(std::uint8_t planes) {
    pc::outportb(0x3C4, 2);
    pc::outportb(0x3C5, planes);
}

struct PlanarCase {
    AdapterKind adapter;
    std::uint16_t set_ax, set_bx;
    int width, height, bytes_per_line;
};

class PlanarMemory : public testing::TestWithParam<PlanarCase> {};

TEST_P(PlanarMemory, PixelIsBitSevenMinusXMod8OfByteYTimesLinePlusXDiv8InEachPlane) {
    const PlanarCase c = GetParam();
    pc::install_adapter(c.adapter);
    pc::Registers r{.ax = c.set_ax, .bx = c.set_bx};
    pc::int10h(r);
    const int x = c.width - 3, y = c.height - 2;
    const auto offset = static_cast<std::uint16_t>(y * c.bytes_per_line + x / 8);
    map_mask(0b0101);   // planes 0 and 2: colour 5
    pc::pokeb(0xA000, offset, static_cast<std::uint8_t>(0x80 >> (x % 8)));
    const pc::Screen s = pc::capture_screen();
    ASSERT_TRUE(s.graphics);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(pixel(s, x, y), 5);
    EXPECT_EQ(pixel(s, x - 1, y), 0);
    EXPECT_EQ(pixel(s, x, y - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PlanarMemory, testing::Values(
    PlanarCase{AdapterKind::vga, 0x0012, 0, 640, 480, 80},
    PlanarCase{AdapterKind::ega, 0x0010, 0, 640, 350, 80},
    PlanarCase{AdapterKind::ega64, 0x000E, 0, 640, 200, 80},
    PlanarCase{AdapterKind::ega64, 0x0010, 0, 640, 350, 80},
    PlanarCase{AdapterKind::vga, 0x6F05, 0x0062, 800, 600, 100}));

TEST(PlanarMemory, SetResetAndBitMaskWriteOnePixelOverTheLatches) {
    pc::install_adapter(AdapterKind::vga);
    set_mode(0x0012);
    map_mask(0x0F);
    pc::pokeb(0xA000, 10, 0xFF);           // eight pixels of colour 15
    pc::outportb(0x3CE, 0); pc::outportb(0x3CF, 0x02);   // set/reset: colour 2
    pc::outportb(0x3CE, 1); pc::outportb(0x3CF, 0x0F);   // for every plane
    pc::outportb(0x3CE, 8); pc::outportb(0x3CF, 0x10);   // only pixel 3 of the byte
    pc::peekb(0xA000, 10);
    pc::pokeb(0xA000, 10, 0x00);
    const pc::Screen s = pc::capture_screen();
    for (int x = 80; x < 88; ++x) EXPECT_EQ(pixel(s, x, 0), x == 83 ? 2 : 15) << x;
}

// The screen as the card's read logic shows it, one plane at a time through
// the read map: the long way round that a capture must agree with.
std::vector<std::uint8_t> read_back(int width, int height, int bytes_per_line) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (int plane = 0; plane < 4; ++plane) {
        pc::outportb(0x3CE, 4);
        pc::outportb(0x3CF, static_cast<std::uint8_t>(plane));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t byte = pc::peekb(0xA000, static_cast<std::uint16_t>(y * bytes_per_line + x / 8));
                if (byte & (0x80 >> (x % 8))) pixels[static_cast<std::size_t>(y) * width + x] |= 1 << plane;
            }
    }
    return pixels;
}

// Random bytes in random planes, sparse or dense, in every planar mode (the
// 64 KB EGA's 640 x 350 wraps around its memory), written one by one or as
// lines' bytes, between clears of all or part of the memory, through all or
// some planes, to zeros or not, captured again and again into the same
// screen: the pixels, the indices in use and the extents are always those
// of the memory now, rows nobody drew since a clear included.
TEST_P(PlanarMemory, CapturesIntoAKeptScreenAgreeWithTheMemory) {
    const PlanarCase c = GetParam();
    pc::install_adapter(c.adapter);
    pc::Registers r{.ax = c.set_ax, .bx = c.set_bx};
    pc::int10h(r);
    std::mt19937 random(7);
    pc::Screen kept;
    constexpr int CLEAR = -1, CLEAR_SOME_PLANES = -2, FILL_PART = -3, FILL_INK = -4, LINES = -5;
    const auto screen_bytes = static_cast<std::uint32_t>(c.bytes_per_line * c.height);
    for (const int writes : {0, 3, 40, 2000, CLEAR, 1, 30000, CLEAR, 5, LINES, CLEAR_SOME_PLANES, LINES, CLEAR, FILL_PART,
                             CLEAR, FILL_INK, 7, CLEAR, LINES, 0}) {
        if (writes == CLEAR || writes == CLEAR_SOME_PLANES) {
            map_mask(writes == CLEAR ? 0x0F : 0x05);
            pc::fillb(0xA000, 0, 0, 0x10000);
        }
        if (writes == FILL_PART || writes == FILL_INK) {
            map_mask(0x0F);
            const auto first = static_cast<std::uint16_t>(random() % screen_bytes);
            pc::fillb(0xA000, first, writes == FILL_INK ? 0x3C : 0, 1 + random() % (screen_bytes - first));
        }
        if (writes == LINES) {
            // Set/reset on every plane, a colour, the bit mask per byte.
            pc::outportb(0x3CE, 0);
            pc::outportb(0x3CF, static_cast<std::uint8_t>(1 + random() % 15));
            pc::outportb(0x3CE, 1);
            pc::outportb(0x3CF, 0x0F);
            pc::outportb(0x3CE, 8);
            for (int line = 0; line < 50; ++line) {
                std::vector<pc::MaskedByte> bytes(random() % 40);
                for (pc::MaskedByte& b : bytes)
                    b = {static_cast<std::uint16_t>(random() % screen_bytes), static_cast<std::uint8_t>(1u << random() % 8)};
                pc::or_masked_bytes(0x3CF, 0xA000, bytes);
            }
            pc::outportb(0x3CF, 0xFF);
            pc::outportb(0x3CE, 1);
            pc::outportb(0x3CF, 0);
        }
        for (int i = 0; i < writes; ++i) {
            map_mask(static_cast<std::uint8_t>(random() % 16));
            pc::pokeb(0xA000, static_cast<std::uint16_t>(random() % (c.bytes_per_line * c.height)),
                      static_cast<std::uint8_t>(1u << random() % 8 | (random() % 4 == 0 ? random() % 256 : 0)));
        }
        pc::capture_screen(kept);
        pc::Screen expected = pc::capture_screen();
        expected.pixels = read_back(c.width, c.height, c.bytes_per_line);
        pc::summarise_pixels(expected);
        ASSERT_EQ(kept.pixels, expected.pixels) << writes;
        EXPECT_EQ(kept.indices, expected.indices) << writes;
        EXPECT_EQ(kept.extents, expected.extents) << writes;
    }
}

// One address holding the four planes' bytes, the rest of the screen blank:
// the indices in use are those of its eight pixels, and index 0.
TEST(PlanarMemory, TheIndicesInUseAreThoseOfEveryPixel) {
    struct Case {
        std::array<std::uint8_t, 4> planes;
        std::uint16_t indices;
    };
    constexpr std::array<Case, 6> CASES{{
        {{0x80, 0, 0, 0}, 0b11},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 1 | 1 << 15},
        {{0x81, 0x81, 0, 0}, 1 | 1 << 3},
        {{0x80, 0x01, 0, 0}, 0b111},
        {{0x81, 0x01, 0, 0}, 1 | 1 << 1 | 1 << 3},
        {{0xF0, 0x0F, 0xFF, 0}, 1 | 1 << 5 | 1 << 6},
    }};
    pc::install_adapter(AdapterKind::vga);
    set_mode(0x0012);
    for (const Case& c : CASES) {
        for (int plane = 0; plane < 4; ++plane) {
            map_mask(static_cast<std::uint8_t>(1 << plane));
            pc::pokeb(0xA000, 4321, c.planes[static_cast<std::size_t>(plane)]);
        }
        EXPECT_EQ(pc::capture_screen().indices, c.indices) << int{c.planes[0]} << " " << int{c.planes[1]};
    }
}

// The write logic of an EGA/VGA as plain as can be: four planes of bytes,
// the registers, the latches.
struct PlainCard {
    std::array<std::vector<std::uint8_t>, 4> planes{std::vector<std::uint8_t>(0x10000), std::vector<std::uint8_t>(0x10000),
                                                    std::vector<std::uint8_t>(0x10000), std::vector<std::uint8_t>(0x10000)};
    std::array<std::uint8_t, 4> latches{};
    std::uint8_t map_mask = 0x0F, set_reset = 0, enable_set_reset = 0, read_map = 0, bit_mask = 0xFF;

    std::uint8_t read(std::uint16_t at) {
        for (int p = 0; p < 4; ++p) latches[p] = planes[p][at];
        return planes[read_map][at];
    }
    void write(std::uint16_t at, std::uint8_t value) {
        for (int p = 0; p < 4; ++p) {
            if (!(map_mask & (1 << p))) continue;
            const std::uint8_t data = (enable_set_reset & (1 << p)) ? ((set_reset & (1 << p)) ? 0xFF : 0x00) : value;
            planes[p][at] = static_cast<std::uint8_t>((data & bit_mask) | (latches[p] & ~bit_mask));
        }
    }
};

// Random register settings, reads, writes, ORs and string stores (clears
// of the whole screen among them, often one after another, some through
// part of the planes), on the emulated card and on the plain one: the
// planes always agree, and so does what reads return.
TEST(PlanarMemory, RandomAccessesDoWhatThePlainCardDoes) {
    pc::install_adapter(AdapterKind::vga);
    set_mode(0x0012);
    PlainCard plain;
    std::mt19937 random(5);
    auto controller = [&](std::uint8_t index, std::uint8_t value) {
        pc::outportb(0x3CE, index);
        pc::outportb(0x3CF, value);
    };
    constexpr std::uint32_t SCREEN_BYTES = 80 * 480;
    for (int step = 0; step < 4000; ++step) {
        const auto at = static_cast<std::uint16_t>(random() % 64);
        const auto value = static_cast<std::uint8_t>(random());
        switch (random() % 10) {
        case 0: map_mask(plain.map_mask = static_cast<std::uint8_t>(random() % 16)); break;
        case 1: controller(0, plain.set_reset = static_cast<std::uint8_t>(random() % 16)); break;
        case 2: controller(1, plain.enable_set_reset = static_cast<std::uint8_t>(random() % 4 ? 0 : random() % 16)); break;
        case 3: controller(4, plain.read_map = static_cast<std::uint8_t>(random() % 4)); break;
        case 4: controller(8, plain.bit_mask = static_cast<std::uint8_t>(random() % 3 ? 0xFF : random())); break;
        case 5: ASSERT_EQ(pc::peekb(0xA000, at), plain.read(at)) << step; break;
        case 6: pc::pokeb(0xA000, at, value); plain.write(at, value); break;
        case 7:
            pc::orb(0xA000, at, value);
            plain.write(at, static_cast<std::uint8_t>(plain.read(at) | value));
            break;
        case 8: {
            // A line's bytes through the bit mask, or through another
            // register the controller's index happens to be on.
            const std::uint8_t index = random() % 3 ? 8 : 4;
            pc::outportb(0x3CE, index);
            std::vector<pc::MaskedByte> bytes(random() % 12);
            for (pc::MaskedByte& b : bytes) {
                b = {static_cast<std::uint16_t>(random() % 64), static_cast<std::uint8_t>(random() % 2 ? 0x80 >> random() % 8 : random())};
                if (index == 8) plain.bit_mask = b.bits;
                else plain.read_map = b.bits & 3;
                plain.write(b.offset, static_cast<std::uint8_t>(plain.read(b.offset) | 0xFF));
            }
            pc::or_masked_bytes(0x3CF, 0xA000, bytes);
            break;
        }
        default: {
            const std::uint32_t count = random() % 2 ? SCREEN_BYTES : random() % 100;
            const std::uint16_t first = count == SCREEN_BYTES ? 0 : at;
            pc::fillb(0xA000, first, value, count);
            for (std::uint32_t i = 0; i < count; ++i) plain.write(static_cast<std::uint16_t>(first + i), value);
        }
        }
    }
    controller(8, 0xFF);
    for (int p = 0; p < 4; ++p) {
        controller(4, static_cast<std::uint8_t>(p));
        for (std::uint32_t at = 0; at < SCREEN_BYTES; ++at)
            ASSERT_EQ(pc::peekb(0xA000, static_cast<std::uint16_t>(at)), plain.planes[p][at]) << p << " " << at;
    }
}

TEST(Palette, SixBitValuesShowTwoThirdsAndOneThirdComponents) {
    EXPECT_EQ(pc::ega_colour(0), (pc::Rgb{0, 0, 0}));
    EXPECT_EQ(pc::ega_colour(1), (pc::Rgb{0, 0, 0xAA}));
    EXPECT_EQ(pc::ega_colour(4), (pc::Rgb{0xAA, 0, 0}));
    EXPECT_EQ(pc::ega_colour(0x20), (pc::Rgb{0x55, 0, 0}));
    EXPECT_EQ(pc::ega_colour(0x3F), (pc::Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(pc::ega_colour(0x12), (pc::Rgb{0, 0xFF, 0}));

    pc::install_adapter(AdapterKind::ega);
    set_mode(0x0010);
    pc::Registers r{.ax = 0x1000, .bx = 0x2301};   // entry 1 := 0x23
    pc::int10h(r);
    EXPECT_EQ(pc::capture_screen().palette[1], pc::ega_colour(0x23));
    EXPECT_EQ(pc::capture_screen().palette[0], (pc::Rgb{0, 0, 0}));
}

// The 6845's registers 0 to 11 for the Hercules graphics page.
constexpr std::array<std::uint8_t, 12> HERCULES_GRAPHICS_CRTC{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                              0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

void program_mono_crtc(std::span<const std::uint8_t> values) {
    for (std::uint8_t i = 0; i < values.size(); ++i) {
        pc::outportb(0x3B4, i);
        pc::outportb(0x3B5, values[i]);
    }
}

void hercules_graphics_switches() {
    pc::outportb(0x3BF, 0x03);
    pc::outportb(0x3B8, 0x0A);
}

TEST(HerculesMemory, ScanLinesInterleaveOverFourBanks) {
    pc::install_adapter(AdapterKind::hercules);
    program_mono_crtc(HERCULES_GRAPHICS_CRTC);
    hercules_graphics_switches();
    const int x = 717, y = 346;
    pc::pokeb(0xB000, static_cast<std::uint16_t>(0x2000 * (y % 4) + 90 * (y / 4) + x / 8), static_cast<std::uint8_t>(0x80 >> (x % 8)));
    const pc::Screen s = pc::capture_screen();
    ASSERT_TRUE(s.graphics);
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, 348);
    EXPECT_EQ(pixel(s, x, y), 1);
    EXPECT_EQ(pixel(s, x, y - 1), 0);
    set_mode(0x0007);
    EXPECT_FALSE(pc::capture_screen().graphics);
}

// A real card sends the monitor what its 6845 is set for: the graphics
// switches alone, with the text timing left in it, give no picture.
TEST(HerculesGraphics, ThePictureNeedsTheCrtcSetForTheGraphicsPage) {
    pc::install_adapter(AdapterKind::hercules);
    hercules_graphics_switches();
    EXPECT_FALSE(pc::capture_screen().graphics);
    program_mono_crtc(HERCULES_GRAPHICS_CRTC);
    EXPECT_TRUE(pc::capture_screen().graphics);

    // The BIOS's mode 7 sets the 6845 back for text.
    set_mode(0x0007);
    EXPECT_FALSE(pc::capture_screen().graphics);
    hercules_graphics_switches();
    EXPECT_FALSE(pc::capture_screen().graphics);

    // Any register off the graphics values loses the picture.
    for (std::uint8_t reg : {0, 1, 4, 5, 6, 9}) {
        program_mono_crtc(HERCULES_GRAPHICS_CRTC);
        ASSERT_TRUE(pc::capture_screen().graphics);
        pc::outportb(0x3B4, reg);
        pc::outportb(0x3B5, static_cast<std::uint8_t>(HERCULES_GRAPHICS_CRTC[reg] + 1));
        EXPECT_FALSE(pc::capture_screen().graphics) << int(reg);
    }
}

TEST(DisplayChanges, TheListenerHearsEachSwitchBetweenTextAndGraphicsOnce) {
    std::vector<bool> heard;
    pc::install_adapter(AdapterKind::vga);
    pc::on_display_change([&](bool graphics) { heard.push_back(graphics); });
    set_mode(0x0012);
    set_mode(0x0010);
    set_mode(0x0003);
    set_mode(0x0003);
    pc::on_display_change({});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(VideoBios, OnlyTheVgaHasTheVideoSevenModeAndCardsRefuseModesTheyLack) {
    for (AdapterKind kind : {AdapterKind::ega, AdapterKind::ega64, AdapterKind::cga, AdapterKind::plain_vga}) {
        pc::install_adapter(kind);
        pc::Registers r{.ax = 0x6F05, .bx = 0x62};
        pc::int10h(r);
        EXPECT_FALSE(pc::capture_screen().graphics);
        if (kind == AdapterKind::plain_vga) continue;
        set_mode(0x0012);
        EXPECT_FALSE(pc::capture_screen().graphics);
    }
    pc::install_adapter(AdapterKind::none);
    set_mode(0x0012);
    EXPECT_FALSE(pc::capture_screen().graphics);
}

}  // namespace
