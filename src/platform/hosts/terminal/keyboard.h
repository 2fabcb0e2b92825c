// The console keyboard: the program's reads of one character, served from
// the terminal's keys. Each time the program waits with no key left, the
// screen is presented first, so typed-ahead keys are taken without drawing
// frames nobody would see.
#pragma once

#include "host_state.h"

namespace host {

// A lone ESC counts as the Esc key after this much silence (without the
// kitty keyboard protocol, which sends Esc as a sequence of its own).
inline constexpr int ESC_SILENCE_MS = 30;

// The next console character: blocks until a key is there.
int read_console_char(Host& host);

}  // namespace host
