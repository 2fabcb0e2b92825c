// The program's heap: the area the linker script sets aside for it.
#pragma once

#include "heap.h"

namespace real_pc {

// Makes the whole area free; the start-up does this once, before anything
// allocates.
void start_program_heap();

Heap& program_heap();

}  // namespace real_pc
