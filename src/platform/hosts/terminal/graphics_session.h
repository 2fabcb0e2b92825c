// The terminal while the program shows graphics. Entering: raw mode, the
// alternate screen and the hidden cursor, then the queries (once per run:
// a terminal that does not understand one shows it on a screen that is
// thrown away), then, where the answers tell of it, the kitty keyboard
// protocol. Leaving undoes exactly what was entered, in reverse order, and
// gives the terminal back as it was. When graphics never start nothing is
// written.
#pragma once

#include "adapter_choice.h"
#include "detected_terminal.h"
#include "frame.h"
#include "key_input.h"
#include "machine.h"
#include "screen_modes.h"

namespace host {

// What the session keeps: whether graphics are on, and what the queries,
// sent once per run, decided.
struct GraphicsSession {
    bool graphics = false;
    bool detected = false;
    DetectedTerminal terminal;
    term::Presentation presentation;
    term::ScreenModes modes;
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
