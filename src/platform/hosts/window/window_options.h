// The window programs' command line: the emulated PC's adapter, help and
// version. The program itself reads no command line; these are the host's.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "machine.h"

namespace window {

struct WindowOptions {
    enum class Action { run, help, version, usage_error } action = Action::run;
    pc::AdapterKind adapter = pc::AdapterKind::vga;
    std::string problem;  // for a usage error: one line naming what was wrong
};

// Reads the arguments after the program's name.
WindowOptions parse_options(std::span<const std::string_view> arguments);

}  // namespace window
