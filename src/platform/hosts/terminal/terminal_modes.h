// The terminal's modes while the program shows graphics or waits for a key:
// raw input, and (with graphics) the screen modes (alternate screen, hidden cursor, keyboard protocol). Their
// undoing may happen at any moment from a signal handler, so it only uses
// state prepared in advance and async-signal-safe calls.
#pragma once

#include <csignal>
#include <string_view>

#include <termios.h>

namespace host {

// The raw form of `modes`: no echo, no line editing, no signal keys, no
// flow control, no input or output translation; one byte is enough to read.
termios raw_termios(const termios& modes);

// Returns once the process is in the terminal's foreground: the kernel stops
// a background process that tries to set modes, until it is brought back.
// Call it with no signal blocked.
void wait_until_foreground(int fd);

// Remembers the terminal's modes and sets raw mode on it (already in raw
// mode, it stays so, the modes remembered before kept). False when `fd` is
// not a terminal.
bool enter_raw_mode(int fd);

// Sets raw mode again over whatever was set meanwhile (after a stop).
void reassert_raw_mode();

// Arms `leave`, the bytes that undo the screen modes, for the restore, before
// the modes are written. False, arming nothing, when the terminal is not in
// raw mode: the modes are then not written either.
bool arm_leaving(std::string_view leave);

// True while the terminal is in our modes; frame writing stops when it clears.
const volatile std::sig_atomic_t& modes_applied();

// Until the device attributes reply comes (or `grace_ms` have passed), the
// restore reads and drops what the terminal sends, so late replies do not
// reach the user's shell.
void expect_device_attributes(int grace_ms);
void device_attributes_received();
// How much longer the device attributes reply is waited for: 0 once it came
// or its time is up.
int device_attributes_due_ms();

// Async-signal-safe: drops the output the terminal has not taken, queues
// what undoes the screen modes, drops pending replies and puts the
// remembered terminal modes back, dropping unread input. Never waits for a
// slow terminal. Does nothing when the terminal is not in our modes.
void restore_terminal_now();

}  // namespace host
