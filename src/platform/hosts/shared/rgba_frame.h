// The emulated screen as the RGBA bytes that canvases and textures take.
#pragma once

#include <cstdint>
#include <vector>

#include "screen.h"

namespace host {

// Fills `out` (resized to the screen) with the screen as opaque RGBA bytes,
// row after row.
void rgba_pixels(const pc::Screen& screen, std::vector<std::uint8_t>& out);

}  // namespace host
