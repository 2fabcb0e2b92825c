/*
 * Describes the Hercules screen as one packed mode and encodes it at compile time as the HERC
 * driver image.
 */
#include "driver_image.h"
#include "drivers.h"
#include "graphics.h"

namespace {

// 720 one-bit pixels fill the 90 bytes of a line; aspect_y stays at 10000.
constexpr driver_mode HERCULES_MODE{
    .adapter = HERCMONO, .mode = 0, .flags = MODE_DETECTED, .layout = memory_layout::packed,
    .width = 720, .height = 348, .aspect_x = 6444, .bits_per_pixel = 1, .banks = 4, .bytes_per_line = 90,
    .segment = 0xB000, .set_method = mode_set::hercules, .colours = 2, .name = mode_name("720 x 348 Hercules"),
};

constexpr auto IMAGE = make_driver_image<1>("HERC", {{HERCULES_MODE}});

}  // namespace

std::span<const std::uint8_t> herc_driver_image() { return IMAGE; }
