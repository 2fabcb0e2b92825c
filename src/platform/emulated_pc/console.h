// What stands behind the runtime's console, clock, files and exit: the host
// terminal, or a scripted session in tests and tools.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace pc {

struct Console {
    // Blocks until the next console character (0 to 255) is available.
    std::function<int()> read_char;
    // Receives everything the program writes to standard output.
    std::function<void(std::string_view)> write_output;
    // Ends the run with this status; must not return.
    std::function<void(int status)> exit;
    // The calendar time in seconds.
    std::function<std::int32_t()> clock;
    // The program's current directory: reads a file, as read_file() does.
    std::function<std::int32_t(const char* name, std::span<std::uint8_t> buffer)> read_file;
};

// Puts these devices behind the runtime; unset members keep their defaults
// (no keys: Esc; output discarded; clock 0; no files). The emulated PC does
// not end the process itself: an exit that is unset, or that returns, is a
// fault of the host, and the run is terminated.
void install_console(Console console);

// Limits the heap to this many bytes in use at once (tests of a full heap).
void set_heap_limit(std::size_t bytes);

// The number of heap blocks in use now and the most ever in use at once.
struct HeapUse {
    int blocks = 0;
    int peak_blocks = 0;
};
HeapUse heap_use();

}  // namespace pc
