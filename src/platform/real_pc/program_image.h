// Where the linker script puts the parts of the program's one segment (the
// .COM image at 100h, then the zeroed data, the heap and the stack).
#pragma once

#include <cstdint>

extern "C" {
extern std::uint8_t heap_begin[], heap_end[];
extern void (*const init_array_begin[])();
extern void (*const init_array_end[])();
}
