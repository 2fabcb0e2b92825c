// Screen-wide operations: clearing, the palette and the drawing colour.
#include "deferred_text.h"
#include "graphics.h"
#include "graphics_state.h"
#include "raster.h"
#include "text_report.h"
#include "video_bios.h"

void cleardevice() {
    if (!graphics().started) return;
    // Dropped before the clear, whose use of the card would otherwise draw the waiting text only
    // to wipe it.
    drop_deferred_text();
    clear_screen(graphics().mode);
    pc::screen_cleared();
}

void setpalette(int entry, int colour) {
    const graphics_state& g = graphics();
    if (!g.started || g.mode.colours != 16) return;
    // BL takes the palette register and BH the colour, both masked to range: entry 1 with colour
    // 0x3F gives BX 0x3F01.
    pc::Registers r{.ax = 0x1000, .bx = static_cast<std::uint16_t>(((colour & 0x3F) << 8) | (entry & 0x0F))};
    pc::int10h(r);
}

void setcolor(int colour) { graphics().colour = colour; }
