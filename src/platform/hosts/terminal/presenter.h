// Shows the emulated screen on the terminal: the 4:3 picture as large as
// the terminal allows, centred, black around it, in the presentation's
// protocol, each frame wrapped in synchronized output.
#pragma once

#include <string>

#include "host_state.h"
#include "placement.h"

namespace host {

// The terminal's size in cells and the size of a cell in pixels, asked now.
term::Terminal terminal_geometry(const Host& host);

// Erases, in black, every cell outside the placement (every cell, for an
// empty placement).
std::string black_around(const term::Terminal& terminal, const term::Placement& placement, term::ColourDepth depth);

// Captures the screen and writes one frame; gives up on the frame when the
// terminal leaves our modes meanwhile (a stop or an ending signal).
void present_screen(Host& host);

}  // namespace host
