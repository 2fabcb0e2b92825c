/*
 * Builds the EGAVGA driver image at compile time from eight planar modes, all 640 pixels wide, and
 * hands out a view of it. planar() takes what differs between them; the BIOS mode-set method, the
 * segment and the bit depth come from driver_mode's defaults.
 */
#include "driver_image.h"
#include "drivers.h"
#include "graphics.h"

namespace {

constexpr driver_mode planar(int adapter, int mode, bool detected, int height, int set_number, int colours,
                             int aspect_x, const char* name) {
    driver_mode m;
    m.adapter = static_cast<std::uint8_t>(adapter);
    m.mode = static_cast<std::uint8_t>(mode);
    m.flags = detected ? MODE_DETECTED : 0;
    m.width = 640;
    m.height = static_cast<std::uint16_t>(height);
    // Set against the default aspect_y of 10000, the values follow height / 480: 350 lines give
    // 7292 and 200 give 4167.
    m.aspect_x = static_cast<std::uint16_t>(aspect_x);
    m.bytes_per_line = 80;
    m.set_number = static_cast<std::uint8_t>(set_number);
    m.colours = static_cast<std::uint8_t>(colours);
    m.name = mode_name(name);
    return m;
}

// Each adapter has exactly one detected mode; a second would make parse_driver_image refuse the
// image.
constexpr auto IMAGE = make_driver_image<8>("EGAVGA", {{
    planar(EGA, 0, false, 200, 0x0E, 16, 4167, "640 x 200 EGA"),
    planar(EGA, 1, true, 350, 0x10, 16, 7292, "640 x 350 EGA"),
    planar(EGA64, 0, true, 200, 0x0E, 16, 4167, "640 x 200 EGA"),
    planar(EGA64, 1, false, 350, 0x10, 4, 7292, "640 x 350 EGA"),
    planar(EGAMONO, 3, true, 350, 0x0F, 2, 7292, "640 x 350 EGA mono"),
    planar(VGA, 0, false, 200, 0x0E, 16, 4167, "640 x 200 VGA"),
    planar(VGA, 1, false, 350, 0x10, 16, 7292, "640 x 350 VGA"),
    planar(VGA, 2, true, 480, 0x12, 16, 10000, "640 x 480 VGA"),
}});

}  // namespace

std::span<const std::uint8_t> egavga_driver_image() { return IMAGE; }
