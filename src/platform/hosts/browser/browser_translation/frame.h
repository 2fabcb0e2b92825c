// The emulated screen in the forms the page takes it: pixels for the canvas,
// words for screen readers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen.h"

namespace browser {

// Fills `out` (resized to the screen) with the screen as opaque RGBA bytes,
// row after row.
void rgba_pixels(const pc::Screen& screen, std::vector<std::uint8_t>& out);

// The lines of text on the screen, in the order they were drawn, one per line.
std::string drawn_lines(const pc::Screen& screen);

}  // namespace browser
