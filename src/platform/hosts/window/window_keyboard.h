// The console keyboard in a window: the program's reads of one character,
// served from the window's events. Each time the program waits with no key
// left, the screen is shown first; keys typed ahead are taken without
// showing frames nobody would see. The wait sleeps in SDL_WaitEvent.
#pragma once

#include <deque>

#include "window_display.h"

namespace window {

struct WindowHost {
    WindowDisplay display;
    std::deque<int> chars;  // console characters not yet taken
};

// The next console character: the program sleeps until a key is there.
int read_console_char(WindowHost& host);

}  // namespace window
