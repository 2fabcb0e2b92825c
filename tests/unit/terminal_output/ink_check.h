// Whether a rendering at another size shows the same ink as its screen.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "screen.h"

namespace term::sample {

// Checks a `width` x `height` rendering of `source` (where `lit(x, y)` says
// whether a target pixel shows ink) against the source's ink: every lit
// source pixel has a lit target pixel over it (or at most `reach` target
// pixels away), and every lit target pixel lies over some lit source pixel.
::testing::AssertionResult ink_matches(const pc::Screen& source, int width, int height,
                                       const std::function<bool(int, int)>& lit, int reach = 0);

}  // namespace term::sample
