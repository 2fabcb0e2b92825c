// The renderer's size search at its edges and its handling of odd lists,
// judged by the ink it leaves on an emulated VGA screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter.h"
#include "machine.h"
#include "console.h"
#include "draw_saying.h"
#include "drivers.h"
#include "graphics_start.h"
#include "graphics.h"
#include "runtime.h"
#include "saying_table.h"
#include "screen.h"
#include "screen_ink.h"
#include "split_saying.h"

namespace {

class DrawSaying : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(start_graphics(pc::AdapterKind::vga, egavga_driver_image()), VGA);
        blocks_before = pc::heap_use().blocks;
    }
    void TearDown() override {
        EXPECT_EQ(pc::heap_use().blocks, blocks_before);
        restorecrtmode();
    }

    pc::Screen draw(const std::string& saying) {
        line_node* head = nullptr;
        std::int16_t count = 0;
        split_saying(saying.c_str(), &head, &count, buffer);
        draw_saying(head, count);
        return pc::capture_screen();
    }

    line_buffer buffer{};
    int blocks_before = 0;
};

struct SizeCase {
    const char* name;
    std::string line;
    int size;                  // the size the line must be drawn at
    int top_row, baseline;     // of a one-line saying on 640 x 480: centred on row 239
};

class SizeSearch : public DrawSaying, public testing::WithParamInterface<SizeCase> {};

TEST_P(SizeSearch, DrawsAtTheLargestSizeNarrowerThanTheLargestColumn) {
    const SizeCase c = GetParam();
    const auto ink = find_ink(draw(c.line + "I"));   // a capital I shows the cap line and baseline
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->top, c.top_row) << "size " << c.size;
    EXPECT_EQ(ink->bottom, c.baseline) << "size " << c.size;
}

INSTANTIATE_TEST_SUITE_P(Edges, SizeSearch, testing::Values(
    // 19 'm' (32 units), '%' (21) and the 'I' (10): exactly 639 pixels at size 4, so
    // not size 4 but 3 (3/4): caps 18 above the baseline 239 + 23 / 2.
    SizeCase{"ExactlyTheColumnAtSize4", std::string(19, 'm') + "%", 3, 250 - 18, 250},
    // 852 units: 568 pixels at size 2, exactly 639 at size 3, so size 2 (2/3).
    SizeCase{"ExactlyTheColumnAtSize3", std::string(26, 'm') + "I", 2, 249 - 16, 249},
    // 628 + 10 = 638 < 639 at size 4: size 4, caps 24 above baseline 239 + 15.
    SizeCase{"JustNarrowerAtSize4", std::string(19, 'm') + "P", 4, 254 - 24, 254},
    // Too wide even at size 1 (1125 units, 675 pixels): drawn at size 1 (3/5).
    SizeCase{"TooWideAtSize1", std::string(34, 'm') + "ZI", 1, 248 - 14, 248},
    // Narrow enough for size 10 (4/1): drawn at size 10, caps 96 above baseline 239 + 62.
    SizeCase{"FitsAtSize10", "", 10, 301 - 96, 301}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(DrawSaying, AnEmptySayingClearsTheScreenAndDrawsNothing) {
    draw("SOMETHING");
    EXPECT_TRUE(find_ink(pc::capture_screen()));
    EXPECT_FALSE(find_ink(draw("")));
    EXPECT_FALSE(find_ink(draw("\n\n")));
}

TEST_F(DrawSaying, AnEmptyListClearsTheScreenAndDrawsNothing) {
    draw("SOMETHING");
    draw_saying(nullptr, 0);
    EXPECT_FALSE(find_ink(pc::capture_screen()));
}

TEST_F(DrawSaying, LinesAreOnePitchApartAroundTheMiddleRow) {
    // Three one-capital lines of the same width, so the size is that of "MMMMMMMMMMMMMMMMMMMM".
    const pc::Screen s = draw("IIIIIIIIIIIIIIIIIIIIIIIIIIIII\nIIII\nIIIIIIII");
    const auto bands = ink_bands(s);
    ASSERT_EQ(bands.size(), 3u);
    const int pitch = bands[1].top - bands[0].top;
    EXPECT_EQ(bands[2].top - bands[1].top, pitch);
    EXPECT_EQ(pitch % 15, 0);
    // The middle line is centred on row 239: its baseline is 239 + H / 2.
    const int size = pitch / 15;
    static constexpr int H[] = {31, 18, 20, 23, 31, 41, 51, 62, 77, 93, 124};
    EXPECT_EQ(bands[1].bottom, 239 + H[size] / 2);
}

// The screen from the card's memory, a plane at a time through the read
// map and a byte at a time: every row, drawn or not.
std::vector<std::uint8_t> read_back(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    const int bytes_per_line = width / 8;
    for (int plane = 0; plane < 4; ++plane) {
        pc::outportb(0x3CE, 4);
        pc::outportb(0x3CF, static_cast<std::uint8_t>(plane));
        for (int at = 0; at < bytes_per_line * height; ++at) {
            const std::uint8_t byte = pc::peekb(0xA000, static_cast<std::uint16_t>(at));
            for (int bit = 0; bit < 8; ++bit)
                if (byte & (0x80 >> bit)) pixels[static_cast<std::size_t>(at) * 8 + bit] |= 1 << plane;
        }
    }
    pc::outportb(0x3CF, 0);
    return pixels;
}

// Every saying in turn on each card with planes, captured into one kept
// screen as a host does: the capture, which looks only at rows drawn since
// the clear, is the whole memory read back, pixel for pixel.
TEST(EverySaying, CapturesAsTheCardsMemoryReadsBack) {
    for (const pc::AdapterKind adapter : {pc::AdapterKind::vga, pc::AdapterKind::ega, pc::AdapterKind::ega64,
                                         pc::AdapterKind::ega_mono}) {
        ASSERT_GE(start_graphics(adapter, egavga_driver_image()), 0);
        line_buffer buffer{};
        pc::Screen kept;
        for (int index = 0; index < SAYING_COUNT; ++index) {
            line_node* head = nullptr;
            std::int16_t count = 0;
            split_saying(saying_table[index], &head, &count, buffer);
            draw_saying(head, count);
            pc::capture_screen(kept);
            ASSERT_EQ(kept.pixels, read_back(kept.width, kept.height)) << "saying " << index;
        }
        restorecrtmode();
    }
}

}  // namespace
