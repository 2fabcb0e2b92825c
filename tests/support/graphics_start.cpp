/*
 * Installs the adapter first, registers the drivers and font, then has initgraph replace DETECT
 * with a driver number or a negative error, which is returned.
 */
#include "graphics_start.h"

#include "drivers.h"
#include "graphics.h"
#include "triplex_font.h"

int start_graphics(pc::AdapterKind adapter, std::span<const std::uint8_t> driver) {
    pc::install_adapter(adapter);
    registerfardriver(driver);
    registerfardriver(herc_driver_image());
    registerfarfont(triplex_font_image());
    int number = DETECT, mode = 0;
    initgraph(&number, &mode, "");
    return number;
}
