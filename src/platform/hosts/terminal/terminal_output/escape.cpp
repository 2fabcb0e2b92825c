#include "escape.h"

#include <charconv>

namespace term {

void append_long_number(std::string& out, int value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void append_cursor_to(std::string& out, int row, int column) {
    out += ESC;
    out += '[';
    append_number(out, row + 1);
    out += ';';
    append_number(out, column + 1);
    out += 'H';
}

}  // namespace term
