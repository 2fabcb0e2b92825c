// Everything the terminal host keeps between the program's calls, by part.
#pragma once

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
    GraphicsSession session;
    FrameState frames;
};

}  // namespace host
