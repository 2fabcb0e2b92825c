/*
 * Writes the numbers too long for the inline path, and cursor moves, adding 1 because terminals
 * count rows and columns from 1.
 */
#include "escape.h"

#include <charconv>

namespace term {

char* write_long_number(char* at, int value) { return std::to_chars(at, at + LONGEST_NUMBER, value).ptr; }

void append_cursor_to(std::string& out, int row, int column) {
    out += ESC;
    out += '[';
    append_number(out, row + 1);
    out += ';';
    append_number(out, column + 1);
    out += 'H';
}

}  // namespace term
