// Control sequences the encoders share: numbers and cursor placement.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace term {

inline constexpr char ESC = '\x1b';
// Ends a control string: a sixel image, a kitty command, a passthrough.
inline constexpr std::string_view STRING_TERMINATOR = "\x1b\\";

// The most characters write_number writes: a sign and ten digits.
inline constexpr std::size_t LONGEST_NUMBER = 11;

// write_number for the numbers it does not write in line: negative ones
// and those of four digits or more.
char* write_long_number(char* at, int value);

// "00" to "99", for two digits at once.
inline constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes `value` in decimal at `at` and gives the end of what it wrote.
// Encoders write hundreds of small numbers a frame, so those are written
// digit by digit, in line.
inline char* write_number(char* at, int value) {
    if (value < 0 || value >= 1000) return write_long_number(at, value);
    if (value < 10) {
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    if (value >= 100) {
        *at++ = static_cast<char>('0' + value / 100);
        value %= 100;
    }
    const char* const pair = DIGIT_PAIRS.data() + 2 * value;
    at[0] = pair[0];
    at[1] = pair[1];
    return at + 2;
}

// Appends `value` in decimal.
inline void append_number(std::string& out, int value) {
    char digits[LONGEST_NUMBER];
    out.append(digits, write_number(digits, value));
}

// Moves the cursor to the cell at `row`, `column`, both counted from 0.
void append_cursor_to(std::string& out, int row, int column);

}  // namespace term
