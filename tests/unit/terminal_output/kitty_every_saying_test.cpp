// The sayings as the kitty frames show them at 1x (every one) and at 2x
// (every other), on the VGA, and some on the EGA's stretched 350 lines: the
// PNG, inflated by zlib, shows the captured screen grown on its cells,
// pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "draw_saying.h"
#include "drivers.h"
#include "graphics.h"
#include "graphics_start.h"
#include "kitty.h"
#include "picture_shape.h"
#include "png_decode.h"
#include "saying_table.h"
#include "screen.h"
#include "split_saying.h"

namespace term {
namespace {

// The colours of row y of the image the placement asks for: the screen
// grown by the whole scale at the placement's offset, black around it.
std::vector<pc::Rgb> expected_row(const pc::Screen& screen, const Placement& p, int width, int y) {
    std::vector<pc::Rgb> row(static_cast<std::size_t>(width), screen.palette[0]);
    const int in = y - p.offset.y;
    if (in < 0 || in >= p.pixels.height) return row;
    const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(host::source_row(in, screen.height, p.pixels.height)) * screen.width];
    for (int x = 0; x < p.pixels.width; ++x) row[static_cast<std::size_t>(p.offset.x + x)] = screen.palette[source[x / p.scale]];
    return row;
}

struct Shape {
    pc::AdapterKind adapter;
    Terminal terminal;
    int scale;
    int every;  // sayings: every one, or every so many
};

TEST(KittyEverySaying, ShowsTheScreenGrownPixelForPixel) {
    constexpr std::array<Shape, 4> SHAPES{{{pc::AdapterKind::vga, {100, 31, 8, 16}, 1, 1},
                                           {pc::AdapterKind::vga, {200, 61, 8, 16}, 2, 2},
                                           {pc::AdapterKind::ega, {100, 31, 9, 19}, 1, 5},
                                           {pc::AdapterKind::ega, {200, 61, 8, 16}, 2, 5}}};
    for (const Shape& shape : SHAPES) {
        ASSERT_GE(start_graphics(shape.adapter, egavga_driver_image()), 0);
        line_buffer buffer{};
        pc::Screen screen;
        EncoderScratch scratch;
        for (int index = 0; index < SAYING_COUNT; index += shape.every) {
            line_node* head = nullptr;
            std::int16_t count = 0;
            split_saying(saying_table[index], &head, &count, buffer);
            draw_saying(head, count);
            pc::capture_screen(screen);
            const Placement place = place_picture(shape.terminal, Surface::padded_pixels, {}, screen.width);
            ASSERT_EQ(place.scale, shape.scale);
            const Image image = kitty_frame_image(kitty_frame(screen, place, {1 + index % 2, 0}, scratch));
            ASSERT_EQ(image.error, "") << "saying " << index;
            ASSERT_EQ(image.width, std::max(place.cells.columns * place.cell.width, place.offset.x + place.pixels.width));
            ASSERT_EQ(image.height, std::max(place.cells.rows * place.cell.height, place.offset.y + place.pixels.height));
            for (int y = 0; y < image.height; ++y) {
                const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
                ASSERT_TRUE(std::equal(row, row + image.width, expected_row(screen, place, image.width, y).begin()))
                    << "saying " << index << ", row " << y << " of " << image.width << " x " << image.height;
            }
        }
        restorecrtmode();
    }
}

}  // namespace
}  // namespace term
