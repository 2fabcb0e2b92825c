// The emulated screen in the form a canvas takes it.
#pragma once

#include <cstdint>
#include <vector>

#include "screen.h"

namespace browser {

// Fills `out` (resized to the screen) with the screen as opaque RGBA bytes,
// row after row.
void rgba_pixels(const pc::Screen& screen, std::vector<std::uint8_t>& out);

}  // namespace browser
