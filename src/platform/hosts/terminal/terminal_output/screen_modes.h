// The terminal's modes while the program shows graphics, as the bytes that
// set them: the alternate screen and the hidden cursor, the kitty keyboard
// protocol where the terminal has it, and what undoes them all, in reverse
// order.
//
// Sixel scrolling is left as it is: turning it off (mode 80) also makes
// xterm draw every image at the top left corner. Images never reach the
// last row, so none scrolls the screen.
#pragma once

#include <string>

#include "frame.h"

namespace term {

// `screen` goes on before the queries, `keyboard` after their answers;
// `leave` undoes both.
struct ScreenModes {
    std::string screen;
    std::string keyboard;
    std::string leave;
};

ScreenModes screen_modes(const Presentation& presentation, bool kitty_keyboard);

}  // namespace term
