// Screens for the terminal output tests and benchmarks: black with ink
// drawn in one-pixel strokes, as a saying leaves the screen.
#pragma once

#include "screen.h"

namespace term::sample {

inline constexpr pc::Rgb LIGHT_CYAN{0x55, 0xFF, 0xFF};

// All black; index 1 is `ink`, the other indices the PC's 16 colours.
pc::Screen black_screen(int width, int height, pc::Rgb ink = LIGHT_CYAN);

void draw_line(pc::Screen& screen, int x0, int y0, int x1, int y1, std::uint8_t index);

// A few lines of random colours and lengths on black, a few of them with
// stray pixels around, from `seed`; with `blue_background`, index 0 shows
// blue, so the background is ink too.
pc::Screen random_screen(int width, int height, unsigned seed, bool blue_background = false);

// Five centred rows of letter-like glyphs of doubled thin strokes, as a
// saying in a large stroked font looks.
pc::Screen saying_screen(int width, int height);

}  // namespace term::sample
