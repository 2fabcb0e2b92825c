// Everything the terminal host keeps between the program's calls, by part.
#pragma once

#include <chrono>

#include "adapter_choice.h"
#include "graphics_session.h"
#include "key_input.h"
#include "machine.h"
#include "presenter.h"

namespace host {

struct TerminalHost {
    int tty = -1;  // the controlling terminal; -1: none
    TerminalFacts facts;
    pc::AdapterKind adapter = pc::AdapterKind::none;
    KeyInput input;
    std::chrono::steady_clock::time_point last_look;  // at the terminal, between keys typed ahead
    GraphicsSession session;
    FrameState frames;
};

}  // namespace host
