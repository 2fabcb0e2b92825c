#include "escape.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace term {
namespace {

// Each number of digits and the edges between them, as std::to_string writes them.
TEST(Escape, NumbersAreWrittenInDecimal) {
    for (const int value : {0, 7, 9, 10, 42, 99, 100, 101, 640, 999, 1000, 1280, 65535, -1, -999, INT_MAX, INT_MIN}) {
        std::string out = "x";
        append_number(out, value);
        EXPECT_EQ(out, "x" + std::to_string(value));
    }
}

TEST(Escape, CursorMovesCountFromOne) {
    std::string out;
    append_cursor_to(out, 0, 9);
    EXPECT_EQ(out, "\x1b[1;10H");
}

}  // namespace
}  // namespace term
