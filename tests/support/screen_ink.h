// Reading a captured screen the way a person looks at it: where the ink is.
#pragma once

#include <optional>

#include "screen.h"

struct InkBox {
    int left, top, right, bottom;   // inclusive
};

// The box around every non-black pixel in rows [from, to], if any.
std::optional<InkBox> find_ink(const pc::Screen& screen, int from = 0, int to = 1 << 30);

// The rows that hold ink, grouped into bands separated by blank rows.
std::vector<InkBox> ink_bands(const pc::Screen& screen);

// The colour of the first non-black pixel (black when there is none).
pc::Rgb ink_colour(const pc::Screen& screen);
