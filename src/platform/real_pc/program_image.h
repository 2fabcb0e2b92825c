// Where the linker script puts the parts of the program's one segment (the
// program segment prefix's command tail, the .COM image at 100h, then the
// zeroed data, the heap and the stack).
#pragma once

#include <cstdint>

#include "command_tail.h"

extern "C" {
extern const std::uint8_t command_tail[real_pc::COMMAND_TAIL_BYTES];
extern std::uint8_t heap_begin[], heap_end[];
extern void (*const init_array_begin[])();
extern void (*const init_array_end[])();
}
