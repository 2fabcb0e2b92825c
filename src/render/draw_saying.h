// Puts one saying on the screen.
#pragma once

#include <cstdint>

#include "line_list.h"

// Clears the screen and draws the lines one under another, each centred
// across the screen and the block centred top to bottom, in the Triplex font
// at the largest size whose widest line is narrower than the screen's largest
// column, in a random colour. Frees every node of the list.
void draw_saying(line_node* head, std::int16_t count);
