// Control sequences the encoders share: numbers and cursor placement.
#pragma once

#include <string>

namespace term {

inline constexpr char ESC = '\x1b';

// Appends `value` in decimal.
void append_number(std::string& out, int value);

// Moves the cursor to the cell at `row`, `column`, both counted from 0.
void append_cursor_to(std::string& out, int row, int column);

}  // namespace term
