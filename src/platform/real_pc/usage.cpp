// The usage, in DOS's own terms: errorlevels, the cards, what the program
// needs. Each program names itself with DOS_PROGRAM_NAME.
#include "usage.h"

#include <array>

#include "runtime.h"

namespace real_pc {

void print_usage() {
    constexpr std::array LINES{
        DOS_PROGRAM_NAME " [/?]",
        "Shows one of 95 sayings on the whole screen; any key shows another, Esc ends.",
        "SAYINGS needs an EGA, VGA or Hercules card, SAYINGS7 a Video Seven VGA;",
        "both a 386 or later, DOS 2 or later and 64 KB of free memory.",
        "Errorlevel 0 after Esc or /?, 255 card refused, 4 processor older than",
        "a 386, 8 not enough memory, 3 out of memory. More in SAYINGS.TXT.",
    };
    for (const char* line : LINES) pc::puts(line);
}

}  // namespace real_pc
