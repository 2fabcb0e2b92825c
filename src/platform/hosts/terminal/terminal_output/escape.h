// Control sequences the encoders share: numbers and cursor placement.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace term {

inline constexpr char ESC = '\x1b';
// Ends a control string: a sixel image, a kitty command, a passthrough.
inline constexpr std::string_view STRING_TERMINATOR = "\x1b\\";

// The most characters write_number writes: a sign and ten digits.
inline constexpr std::size_t LONGEST_NUMBER = 11;

// Writes `value` in decimal at `at` and gives the end of what it wrote.
// Encoders write hundreds of small numbers a frame, so those are written
// digit by digit, in line.
char* write_long_number(char* at, int value);
inline char* write_number(char* at, int value) {
    if (value < 0 || value >= 1000) return write_long_number(at, value);
    if (value >= 100) *at++ = static_cast<char>('0' + value / 100);
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10 % 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

// Appends `value` in decimal.
inline void append_number(std::string& out, int value) {
    char digits[LONGEST_NUMBER];
    out.append(digits, write_number(digits, value));
}

// Moves the cursor to the cell at `row`, `column`, both counted from 0.
void append_cursor_to(std::string& out, int row, int column);

}  // namespace term
