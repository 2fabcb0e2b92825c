/*
 * Expands palette indices to four bytes a pixel: pixel 5 fills bytes 20 to 23.
 */
#include "rgba_frame.h"

namespace host {

namespace {
constexpr std::uint8_t OPAQUE = 0xFF;
}

void rgba_pixels(const pc::Screen& screen, std::vector<std::uint8_t>& out) {
    out.resize(screen.pixels.size() * 4);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // The mask keeps the index within 0 to 15.
        const pc::Rgb colour = screen.palette[screen.pixels[i] & 0x0F];
        out[4 * i] = colour.r;
        out[4 * i + 1] = colour.g;
        out[4 * i + 2] = colour.b;
        out[4 * i + 3] = OPAQUE;
    }
}

}  // namespace host
