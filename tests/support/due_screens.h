// The screens a run shows, in turn, as its clock decides: the program seeds
// the C runtime's generator with its clock and, for each screen, draws the
// saying first and the colour second. The colour is a draw's remainder by 64,
// a multiple of 8 (which has no two-thirds component) moved on by 3.
#pragma once

#include <cstdint>

#include "reference_rand.h"
#include "saying_table.h"

inline constexpr int COLOUR_COUNT = 64;

struct DueScreen {
    int saying;  // an index into saying_table
    int colour;  // an EGA colour, 0 to 63
};

class DueScreens {
public:
    explicit DueScreens(std::int32_t time) : draw_(time) {}

    DueScreen next() {
        const int saying = draw_() % SAYING_COUNT;
        int colour = draw_() % COLOUR_COUNT;
        if (colour % 8 == 0) colour += 3;
        return {saying, colour};
    }

private:
    ReferenceRand draw_;
};

// The first clock, from 0 up, whose first screen shows this saying.
inline std::int32_t clock_showing_first(int saying) {
    for (std::int32_t t = 0; t < 65536; ++t)
        if (DueScreens(t).next().saying == saying) return t;
    return -1;
}
