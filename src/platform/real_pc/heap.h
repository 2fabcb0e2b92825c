// A small first-fit heap in one fixed block of memory, for malloc and new.
// Each block starts with a 4-byte header: its size in bytes, header included,
// a multiple of 4, with bit 0 set while the block is in use. Free blocks that
// follow one another are joined when an allocation walks over them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace real_pc {

struct Heap {
    std::uint8_t* begin = nullptr;  // 4-byte aligned
    std::uint8_t* end = nullptr;    // begin plus a multiple of 4
};

// Makes the whole memory one free block.
void heap_start(Heap& heap);

// A block of at least `size` bytes, 4-byte aligned, or null when no free
// run of blocks is large enough.
void* heap_allocate(Heap& heap, std::size_t size);

// Gives a block back; null is ignored.
void heap_release(void* block);

}  // namespace real_pc
