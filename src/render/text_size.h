// Choosing the character size of a saying from its widest line.
#pragma once

#include <cstdint>

#include "line_list.h"

// The first of the widest lines, measured in the current text style; null
// when no line has any width.
const char* widest_line(const line_node* head);

// The largest Triplex size at which the line is narrower than the screen's
// largest column. Sizes run from 1 to 10: a line that fits at 10 gets 10, one
// that never fits gets 1. Leaves the style at the last size tried.
std::int16_t choose_size(const char* line);
