/*
 * Builds the image of an 800 x 600 driver at compile time: extended() fills one mode record and
 * make_driver_image encodes sixteen of them, four mode numbers for each of four adapters. Fields
 * that extended() does not set keep driver_mode's defaults, which make the screen planar with 16
 * colours at segment 0xA000 and equal aspect values.
 */
#include "video7_driver.h"

#include "driver_image.h"
#include "graphics.h"

namespace {

constexpr std::uint8_t V7_MODE_800X600 = 0x62;

constexpr driver_mode extended(int adapter, int mode, std::uint8_t flags, const char* name) {
    driver_mode m;
    m.adapter = static_cast<std::uint8_t>(adapter);
    m.mode = static_cast<std::uint8_t>(mode);
    m.flags = flags;
    m.width = 800;
    m.height = 600;
    // 800 pixels at one bit each per plane make 100 bytes, and 100 x 600 = 60000 bytes fit the
    // 65536-byte window that parse_driver_image allows a planar mode.
    m.bytes_per_line = 100;
    m.set_method = mode_set::video_seven;
    m.set_number = V7_MODE_800X600;
    m.name = mode_name(name);
    return m;
}

constexpr const char* HI_EGA = "V7_VEGA_HiEGA";
constexpr const char* HI_VGA = "V7_VEGA_HiVGA";
constexpr const char* HI_EGA_MONO = "V7_VEGA_HiEGA MONO";

constexpr std::uint8_t OTHER = 0;

// Every mode is the same screen; only the names differ, and a driver started
// for a monochrome EGA names every mode MONO, whatever its number.
constexpr auto IMAGE = make_driver_image<16>("EGAVGA", {{
    extended(EGA, 0, OTHER, HI_EGA), extended(EGA, 1, MODE_DETECTED, HI_EGA),
    extended(EGA, 2, OTHER, HI_VGA), extended(EGA, 3, OTHER, HI_EGA_MONO),
    extended(EGA64, 0, MODE_DETECTED, HI_EGA), extended(EGA64, 1, OTHER, HI_EGA),
    extended(EGA64, 2, OTHER, HI_VGA), extended(EGA64, 3, OTHER, HI_EGA_MONO),
    extended(EGAMONO, 0, MODE_DETECTED | MODE_NAMES_EVERY_MODE, HI_EGA_MONO), extended(EGAMONO, 1, OTHER, HI_EGA_MONO),
    extended(EGAMONO, 2, OTHER, HI_EGA_MONO), extended(EGAMONO, 3, OTHER, HI_EGA_MONO),
    extended(VGA, 0, OTHER, HI_EGA), extended(VGA, 1, OTHER, HI_EGA),
    extended(VGA, 2, MODE_DETECTED, HI_VGA), extended(VGA, 3, OTHER, HI_EGA_MONO),
}});

}  // namespace

std::span<const std::uint8_t> video7_driver_image() { return IMAGE; }
