// The host's wait loop, behind the program's reads of one console character:
// it takes keys from the terminal, signals' news and late replies, expires a
// lone Esc, and each time the program waits with no key left, presents the
// screen first, so typed-ahead keys are taken without drawing frames nobody
// would see. Keys are still read while a frame waits for the terminal, and
// always raw, graphics or not.
#pragma once

#include <chrono>

#include "graphics_session.h"
#include "key_input.h"
#include "presenter.h"

namespace host {

// What the host keeps between the program's calls, for the loop and for
// the changes between text and graphics.
struct TerminalHost {
    int tty = -1;  // the controlling terminal; -1: none
    KeyInput input;
    std::chrono::steady_clock::time_point last_look;  // at the terminal, between keys typed ahead
    int keys_since_clock = 0;                          // keys typed ahead served since the clock was read
    GraphicsSession session;
    FrameState frames;
};

// The next console character: blocks until a key is there.
int read_console_char(TerminalHost& host);

}  // namespace host
