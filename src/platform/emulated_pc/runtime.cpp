/*
 * Serves the program's calls for keys, output, exit, time, random numbers, heap and files from one
 * process-wide state. Device calls go to the functions of the installed Console, with a fallback
 * where one is unset. The generator's state and the heap's books sit beside the console, so
 * installing another one leaves them as they are.
 */
#include "runtime.h"

#include <cstdlib>
#include <exception>
#include <new>

#include "console.h"
#include "key_codes.h"
#include "portable_rand.h"

namespace pc {

namespace {

struct RuntimeState {
    Console console;
    // Starts at 1, as if srand(1) had been called, which is what standard C asks of an unseeded
    // rand().
    std::uint32_t next = 1;
    std::size_t heap_limit = SIZE_MAX;
    std::size_t heap_bytes = 0;
    HeapUse use;
};

RuntimeState& state() {
    static RuntimeState s;
    return s;
}

// Each block carries its size in front, so the heap can keep its books.
struct alignas(std::max_align_t) BlockHeader {
    // The bytes asked for, header not included; free() takes the same number off heap_bytes.
    std::size_t size;
};

}  // namespace

void install_console(Console console) {
    RuntimeState& s = state();
    s.console = std::move(console);
}

int getch() {
    const auto& read_char = state().console.read_char;
    return read_char ? read_char() : ESC_KEY;
}

void puts(const char* text) {
    const auto& write_output = state().console.write_output;
    if (!write_output) return;
    write_output(text);
    write_output("\n");
}

void exit(int status) {
    const auto& end = state().console.exit;
    if (end) end(status);
    std::terminate();
}

std::int32_t time() {
    const auto& calendar = state().console.clock;
    return calendar ? calendar() : 0;
}

void srand(unsigned seed) { state().next = seed; }

int rand() {
    RuntimeState& s = state();
    s.next = next_rand_state(s.next);
    return rand_draw(s.next);
}

void* malloc(std::size_t size) {
    RuntimeState& s = state();
    // Testing size first keeps the subtraction from wrapping. With a limit of 100 and 60 in use,
    // 40 more passes and 41 returns null.
    if (size > s.heap_limit || s.heap_bytes > s.heap_limit - size) return nullptr;
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw) return nullptr;
    auto* header = new (raw) BlockHeader{size};
    s.heap_bytes += size;
    ++s.use.blocks;
    if (s.use.blocks > s.use.peak_blocks) s.use.peak_blocks = s.use.blocks;
    return header + 1;
}

void free(void* block) {
    if (!block) return;
    RuntimeState& s = state();
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    s.heap_bytes -= header->size;
    --s.use.blocks;
    std::free(header);
}

std::int32_t read_file(const char* name, std::span<std::uint8_t> buffer) {
    const auto& from_directory = state().console.read_file;
    return from_directory ? from_directory(name, buffer) : FILE_NOT_FOUND;
}

void set_heap_limit(std::size_t bytes) { state().heap_limit = bytes; }

HeapUse heap_use() { return state().use; }

}  // namespace pc
