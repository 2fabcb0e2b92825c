// The terminal while the program shows graphics. Entering: raw mode, the
// queries (once per run), then the alternate screen, the hidden cursor and,
// where the terminal has it, the kitty keyboard protocol. Leaving undoes
// exactly that, in reverse order, and gives the terminal back as it was.
// When graphics never start nothing is written.
//
// Sixel scrolling is left as it is: turning it off (mode 80) also makes
// xterm draw every image at the top left corner. Images never reach the
// last row, so none scrolls the screen.
#pragma once

#include <string>

#include "host_state.h"

namespace host {

struct ScreenModes {
    std::string enter;
    std::string leave;
};

ScreenModes screen_modes(const Presentation& presentation, bool kitty_keyboard);

// Called when the emulated card changes between text and graphics.
void enter_graphics(Host& host);
void leave_graphics(Host& host);

// After a continue: the modes go on again (the shell may have changed them
// while the process was stopped) and the next wait redraws.
void resume_graphics(Host& host);

}  // namespace host
