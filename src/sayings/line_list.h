// The line list: one node per line of a saying, in text order, each pointing
// into the line buffer.
#pragma once

#include <array>
#include <cstddef>

// The main loop's work area that a saying is copied into and split in place.
inline constexpr std::size_t LINE_BUFFER_SIZE = 1000;
using line_buffer = std::array<char, LINE_BUFFER_SIZE>;

// Each node is a block of this many bytes from the heap, the fields at its start.
inline constexpr std::size_t LINE_NODE_BLOCK = 200;

struct line_node {
    char* text;
    line_node* next;
};
