// Control sequences the encoders share: numbers and cursor placement.
#pragma once

#include <string>
#include <string_view>

namespace term {

inline constexpr char ESC = '\x1b';
// Ends a control string: a sixel image, a kitty command, a passthrough.
inline constexpr std::string_view STRING_TERMINATOR = "\x1b\\";

// Appends `value` in decimal.
void append_number(std::string& out, int value);

// Moves the cursor to the cell at `row`, `column`, both counted from 0.
void append_cursor_to(std::string& out, int row, int column);

}  // namespace term
