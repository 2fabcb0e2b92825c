/*
 * Keeps the heap as an unbroken row of blocks, each found by adding the size in the header before
 * it. Allocation walks that row from the start, merging, splitting and marking blocks as it goes,
 * while release only clears a mark. heap_start must come first, since the walk trusts the headers.
 */
#include "heap.h"

#include <cstring>

namespace real_pc {

namespace {

using Header = std::uint32_t;
constexpr std::size_t HEADER_SIZE = sizeof(Header);
constexpr Header IN_USE = 1;
constexpr std::size_t GRANULE = 4;
constexpr std::size_t SMALLEST_BLOCK = HEADER_SIZE + GRANULE;

Header header_at(const std::uint8_t* at) {
    Header h;
    std::memcpy(&h, at, HEADER_SIZE);
    return h;
}

void set_header(std::uint8_t* at, Header h) { std::memcpy(at, &h, HEADER_SIZE); }

std::size_t block_size(Header h) { return h & ~IN_USE; }

// Joins the free blocks that follow a free block into it.
void join_free_run(const Heap& heap, std::uint8_t* at) {
    std::size_t size = block_size(header_at(at));
    while (at + size < heap.end && (header_at(at + size) & IN_USE) == 0) size += block_size(header_at(at + size));
    set_header(at, static_cast<Header>(size));
}

}  // namespace

void heap_start(Heap& heap) { set_header(heap.begin, static_cast<Header>(heap.end - heap.begin)); }

void* heap_allocate(Heap& heap, std::size_t size) {
    const auto capacity = static_cast<std::size_t>(heap.end - heap.begin);
    // Keeps the rounding below from overflowing on a huge size.
    if (size > capacity) return nullptr;
    // Header added, then rounded up to 4: 10 bytes need 16, and 0 bytes still get 8.
    const std::size_t wanted = (HEADER_SIZE + (size == 0 ? 1 : size) + GRANULE - 1) & ~(GRANULE - 1);
    for (std::uint8_t* at = heap.begin; at < heap.end; at += block_size(header_at(at))) {
        if (header_at(at) & IN_USE) continue;
        join_free_run(heap, at);
        const std::size_t free_size = block_size(header_at(at));
        if (free_size < wanted) continue;
        // A remainder too small for a header and 4 bytes stays with the block: 20 free for 16
        // wanted gives all 20.
        const bool split = free_size - wanted >= SMALLEST_BLOCK;
        if (split) set_header(at + wanted, static_cast<Header>(free_size - wanted));
        set_header(at, static_cast<Header>((split ? wanted : free_size) | IN_USE));
        return at + HEADER_SIZE;
    }
    return nullptr;
}

void heap_release(void* block) {
    if (!block) return;
    std::uint8_t* at = static_cast<std::uint8_t*>(block) - HEADER_SIZE;
    set_header(at, static_cast<Header>(block_size(header_at(at))));
}

}  // namespace real_pc
