// What the host keeps about the terminal between the program's calls.
#pragma once

#include <string>

#include "machine.h"
#include "adapter_choice.h"
#include "key_input.h"
#include "kitty.h"
#include "placement.h"
#include "presentation_choice.h"

namespace host {

struct Host {
    int tty = -1;                     // the controlling terminal; -1: none
    TerminalFacts facts;
    pc::AdapterKind adapter = pc::AdapterKind::none;
    KeyInput input;

    bool detected = false;            // the queries were sent, once per run
    int attributes_due = 0;           // device attributes replies still expected
    DetectedTerminal terminal;
    Presentation presentation;
    std::string enter_modes;          // the screen modes graphics need
    std::string leave_modes;          // and their undoing

    bool graphics = false;            // the program shows graphics
    bool frame_stale = true;          // the screen may differ from the last frame
    term::Terminal drawn_on;          // the terminal's shape at the last frame; zero: none since entering
    term::KittyImages kitty_images;
};

}  // namespace host
