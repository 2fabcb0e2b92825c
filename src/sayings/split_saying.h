// Splits a saying into its lines.
#pragma once

#include <cstdint>

#include "line_list.h"

// Copies the saying into the buffer, splits it in place at its newlines and
// builds the line list: *head receives the first node, *count the number of
// nodes. A saying longer than the buffer holds is cut at the buffer's end; a
// node the heap cannot supply ends the list at the lines already made.
void split_saying(const char* saying, line_node** head, std::int16_t* count, line_buffer& buffer);
