// Asking the terminal what it can do: the queries go out in one write and
// the wait for the answers ends with the device attributes reply, which
// every terminal gives, or after a short bound. Inside tmux the queries are
// sent twice: wrapped in tmux's passthrough for the terminal outside, then
// plain for tmux itself; tmux answers its own first, then hands on the
// outside terminal's answers, so the wait is for two device attributes.
// Keys typed meanwhile stay in the input, in order.
#pragma once

#include "key_input.h"
#include "detected_terminal.h"

namespace host {

// How long the answers are waited for.
inline constexpr int DETECTION_WAIT_MS = 200;

// Sends the queries (`tmux`: the terminal is a tmux pane) and notes the
// device attributes replies now due.
void send_detection_queries(int tty, bool tmux, KeyInput& input);

// Waits for the answers and folds them together.
DetectedTerminal collect_detection_replies(int tty, KeyInput& input);

}  // namespace host
