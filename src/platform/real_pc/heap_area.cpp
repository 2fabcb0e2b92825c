/*
 * Holds the one heap that the start-up frees and allocations share.
 */
#include "heap_area.h"

#include "program_image.h"

namespace real_pc {

namespace {

Heap heap{heap_begin, heap_end};

}  // namespace

void start_program_heap() { heap_start(heap); }

Heap& program_heap() { return heap; }

}  // namespace real_pc
