/*
 * Exercises a small heap that hands out blocks from a fixed piece of memory. Each test builds its
 * own started 1024-byte heap, so no test sees what another left behind. The expected numbers rest
 * on 4 bytes of overhead per block and on sizes rounded up to 4, so a change to either breaks the
 * exact counts here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "heap.h"

namespace {

using real_pc::Heap;
using real_pc::heap_allocate;
using real_pc::heap_release;

constexpr std::size_t HEAP_BYTES = 1024;

// The constructor starts the heap, so a test can allocate at once. memory is declared before heap
// because members are initialised in that order and heap takes its bounds from memory.
struct TestHeap {
    alignas(4) std::array<std::uint8_t, HEAP_BYTES> memory{};
    Heap heap{memory.data(), memory.data() + memory.size()};
    TestHeap() { real_pc::heap_start(heap); }
};

bool inside(const TestHeap& t, const void* block, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(block);
    // The end is inclusive: a block may finish exactly at the last byte of memory.
    return p >= t.memory.data() && p + size <= t.memory.data() + t.memory.size();
}

TEST(Heap, BlocksAreAlignedInsideAndKeepTheirContents) {
    TestHeap t;
    std::vector<std::pair<std::uint8_t*, std::size_t>> blocks;
    for (std::size_t size : {1u, 3u, 4u, 200u, 7u, 0u, 64u}) {
        auto* block = static_cast<std::uint8_t*>(heap_allocate(t.heap, size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4, 0u);
        EXPECT_TRUE(inside(t, block, size));
        // Each block gets its own fill value, 1 for the first, so a later block that overlaps an
        // earlier one shows up in the second loop. The zero-size block writes nothing but must
        // still be non-null.
        std::memset(block, static_cast<int>(blocks.size() + 1), size);
        blocks.emplace_back(block, size);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, size] = blocks[i];
        EXPECT_TRUE(std::all_of(block, block + size, [i](std::uint8_t b) { return b == i + 1; })) << i;
    }
}

TEST(Heap, AFullHeapRefusesThenServesWhatWasGivenBack) {
    TestHeap t;
    std::vector<void*> blocks;
    while (void* block = heap_allocate(t.heap, 200)) blocks.push_back(block);
    // 1024 / 204 is 5 blocks, using 1020 bytes; the 4 left over cannot hold a sixth.
    EXPECT_EQ(blocks.size(), HEAP_BYTES / 204);
    EXPECT_EQ(heap_allocate(t.heap, 200), nullptr);
    heap_release(blocks[2]);
    EXPECT_EQ(heap_allocate(t.heap, 200), blocks[2]);
}

TEST(Heap, NeighboursGivenBackJoinIntoOneBlock) {
    TestHeap t;
    void* a = heap_allocate(t.heap, 300);
    void* b = heap_allocate(t.heap, 300);
    void* c = heap_allocate(t.heap, 300);
    ASSERT_NE(c, nullptr);
    // Three blocks take 3 * 304 = 912 bytes, which leaves 112, too few for 400.
    EXPECT_EQ(heap_allocate(t.heap, 400), nullptr);
    heap_release(a);
    heap_release(b);
    // Only a and b joined can serve this: together they span 608 bytes, 604 of them usable.
    EXPECT_EQ(heap_allocate(t.heap, 600), a);
}

TEST(Heap, RequestsLargerThanTheHeapAreRefused) {
    TestHeap t;
    EXPECT_EQ(heap_allocate(t.heap, HEAP_BYTES), nullptr);
    EXPECT_EQ(heap_allocate(t.heap, SIZE_MAX), nullptr);
    // Rounding this up by adding 3 would wrap to 0, so the size must be refused before such
    // arithmetic can make it look small.
    EXPECT_EQ(heap_allocate(t.heap, SIZE_MAX - 2), nullptr);
    EXPECT_NE(heap_allocate(t.heap, HEAP_BYTES - 4), nullptr);
}

TEST(Heap, ReleasingNullDoesNothing) {
    TestHeap t;
    heap_release(nullptr);
    EXPECT_NE(heap_allocate(t.heap, HEAP_BYTES - 4), nullptr);
}

// The program's own pattern: a few long-lived blocks, then a list of line
// nodes made and freed on every pass, never needing more room than the first.
TEST(Heap, PassesOfLineNodesDoNotWearTheHeapDown) {
    TestHeap t;
    // This block takes 100 bytes. The fullest pass adds four nodes of 204 and a text of at most
    // 48, 964 bytes in all, so a failed allocation means that space was lost or left in pieces.
    ASSERT_NE(heap_allocate(t.heap, 96), nullptr);
    for (int pass = 0; pass < 1000; ++pass) {
        std::vector<void*> nodes;
        for (int line = 0; line < 1 + pass % 4; ++line) nodes.push_back(heap_allocate(t.heap, 200));
        void* text = heap_allocate(t.heap, 12 + pass % 30);
        ASSERT_TRUE(std::none_of(nodes.begin(), nodes.end(), [](void* n) { return n == nullptr; })) << pass;
        ASSERT_NE(text, nullptr) << pass;
        heap_release(text);
        for (void* node : nodes) heap_release(node);
    }
}

}  // namespace
