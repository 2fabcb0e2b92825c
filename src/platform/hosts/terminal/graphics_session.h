// The terminal while the program shows graphics. Entering: raw mode, the
// alternate screen and the hidden cursor, then the queries (once per run:
// a terminal that does not understand one shows it on a screen that is
// thrown away), then, where the answers tell of it, the kitty keyboard
// protocol. Leaving undoes exactly what was entered, in reverse order, and
// gives the terminal back as it was. When graphics never start nothing is
// written.
//
// Sixel scrolling is left as it is: turning it off (mode 80) also makes
// xterm draw every image at the top left corner. Images never reach the
// last row, so none scrolls the screen.
#pragma once

#include <string>

#include "adapter_choice.h"
#include "frame.h"
#include "key_input.h"
#include "machine.h"
#include "detected_terminal.h"

namespace host {

// `screen` goes on before the queries, `keyboard` after their answers;
// `leave` undoes both.
struct ScreenModes {
    std::string screen;
    std::string keyboard;
    std::string leave;
};

ScreenModes screen_modes(const term::Presentation& presentation, bool kitty_keyboard);

// What the session keeps: whether graphics are on, and what the queries,
// sent once per run, decided.
struct GraphicsSession {
    bool graphics = false;
    bool detected = false;
    DetectedTerminal terminal;
    term::Presentation presentation;
    ScreenModes modes;
};

// Called when the emulated card changes between text and graphics. The
// first entering asks the terminal what it can do, reading replies (and
// keys typed meanwhile) into `input`.
void enter_graphics(GraphicsSession& session, int tty, const TerminalFacts& facts, pc::AdapterKind adapter,
                    KeyInput& input);
void leave_graphics(GraphicsSession& session);

// After a continue: the modes go on again (the shell may have changed them
// while the process was stopped).
void resume_graphics(const GraphicsSession& session, int tty);

}  // namespace host
