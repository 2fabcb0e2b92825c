// Asking the terminal what it can do: the queries (as the multiplexer the
// program runs in allows, multiplexer.h) go out in one write and the wait for
// the answers ends with the device attributes reply, which every terminal
// gives, or after a short bound. Inside tmux the wait is for two device
// attributes, tmux's own and the outside terminal's, unless tmux's own
// answers leave none to come from outside, or none came within the bound.
// Keys typed meanwhile stay in the input, in order.
#pragma once

#include "key_input.h"
#include "detected_terminal.h"
#include "multiplexer.h"

namespace host {

// How long the answers are waited for.
inline constexpr int DETECTION_WAIT_MS = 200;

// Sends the queries and notes the device attributes replies now due.
void send_detection_queries(int tty, Multiplexer multiplexer, KeyInput& input);

// Waits for the answers and folds them together.
DetectedTerminal collect_detection_replies(int tty, KeyInput& input);

}  // namespace host
