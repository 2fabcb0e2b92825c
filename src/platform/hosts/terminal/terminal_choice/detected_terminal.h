// What a terminal answered to the queries.
#pragma once

#include "terminal_caps.h"

namespace host {

// Inside tmux, `outer` holds the answers that came through the passthrough
// from the terminal outside.
struct DetectedTerminal {
    term::TerminalCaps own;
    term::TerminalCaps outer;
    bool outer_answered = false;
};

}  // namespace host
