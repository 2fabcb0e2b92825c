#include "driver_image.h"
#include "drivers.h"
#include "graphics.h"

namespace {

constexpr driver_mode hercules_mode() {
    driver_mode m;
    m.adapter = HERCMONO;
    m.mode = 0;
    m.flags = MODE_DETECTED;
    m.layout = memory_layout::packed;
    m.width = 720;
    m.height = 348;
    m.aspect_x = 6444;
    m.bits_per_pixel = 1;
    m.banks = 4;
    m.bytes_per_line = 90;
    m.segment = 0xB000;
    m.set_method = mode_set::hercules;
    m.colours = 2;
    m.name = mode_name("720 x 348 Hercules");
    return m;
}

constexpr auto IMAGE = make_driver_image<1>("HERC", {{hercules_mode()}});

}  // namespace

std::span<const std::uint8_t> herc_driver_image() { return IMAGE; }
