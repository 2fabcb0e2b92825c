#include "video7_driver.h"

#include "driver_image.h"
#include "graphics.h"

namespace {

constexpr std::uint8_t V7_MODE_800X600 = 0x62;

constexpr driver_mode extended(int adapter, int mode, bool detected, const char* name) {
    driver_mode m;
    m.adapter = static_cast<std::uint8_t>(adapter);
    m.mode = static_cast<std::uint8_t>(mode);
    m.flags = detected ? MODE_DETECTED : 0;
    m.width = 800;
    m.height = 600;
    m.bytes_per_line = 100;
    m.set_method = mode_set::video_seven;
    m.set_number = V7_MODE_800X600;
    m.name = mode_name(name);
    return m;
}

constexpr const char* HI_EGA = "V7_VEGA_HiEGA";
constexpr const char* HI_VGA = "V7_VEGA_HiVGA";
constexpr const char* HI_EGA_MONO = "V7_VEGA_HiEGA MONO";

// Every mode is the same screen; only the names differ, and a driver started
// for a monochrome EGA names every mode MONO.
constexpr auto IMAGE = make_driver_image<16>("EGAVGA", {{
    extended(EGA, 0, false, HI_EGA), extended(EGA, 1, true, HI_EGA),
    extended(EGA, 2, false, HI_VGA), extended(EGA, 3, false, HI_EGA_MONO),
    extended(EGA64, 0, true, HI_EGA), extended(EGA64, 1, false, HI_EGA),
    extended(EGA64, 2, false, HI_VGA), extended(EGA64, 3, false, HI_EGA_MONO),
    extended(EGAMONO, 0, true, HI_EGA_MONO), extended(EGAMONO, 1, false, HI_EGA_MONO),
    extended(EGAMONO, 2, false, HI_EGA_MONO), extended(EGAMONO, 3, false, HI_EGA_MONO),
    extended(VGA, 0, false, HI_EGA), extended(VGA, 1, false, HI_EGA),
    extended(VGA, 2, true, HI_VGA), extended(VGA, 3, false, HI_EGA_MONO),
}});

}  // namespace

std::span<const std::uint8_t> video7_driver_image() { return IMAGE; }
