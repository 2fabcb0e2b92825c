// Control sequences the encoders share: numbers and cursor placement.
#pragma once

#include <string>
#include <string_view>

namespace term {

inline constexpr char ESC = '\x1b';
// Ends a control string: a sixel image, a kitty command, a passthrough.
inline constexpr std::string_view STRING_TERMINATOR = "\x1b\\";

// Appends `value` in decimal. Encoders write hundreds of small numbers a
// frame, so those are written digit by digit, in line.
void append_long_number(std::string& out, int value);
inline void append_number(std::string& out, int value) {
    if (value < 0 || value >= 1000) return append_long_number(out, value);
    if (value >= 100) out += static_cast<char>('0' + value / 100);
    if (value >= 10) out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// Moves the cursor to the cell at `row`, `column`, both counted from 0.
void append_cursor_to(std::string& out, int row, int column);

}  // namespace term
