// A whole run of the program on the emulated PC: the adapter, the clock and
// the keys go in; the screens shown while it waited for keys, what it wrote
// to standard output and its exit status come out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "directory.h"
#include "machine.h"
#include "screen.h"

namespace pc {

struct SessionSetup {
    AdapterKind adapter = AdapterKind::vga;
    std::int32_t time = 0;
    // Key codes: a character 1 to 255, or 0x100 plus a scan code. Esc is
    // pressed when they run out.
    std::vector<int> keys;
    // The program's current directory, where driver files are looked for.
    Directory directory;
};

// One thing a user would have noticed, in the order it happened.
struct SessionEvent {
    enum class Kind { graphics_on, graphics_off, output } kind;
    std::string text;  // what was written, for output
};

struct SessionResult {
    std::vector<Screen> screens;   // one per wait for a key
    std::vector<SessionEvent> events;
    std::string output;
    int status = -1;
    int keys_read = 0;             // keys the program took
};

// Runs the program's entry from power-on to exit.
SessionResult run_session(const SessionSetup& setup);

}  // namespace pc
