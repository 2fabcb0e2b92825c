// The nearest colour a terminal with fewer colours can show. A colour that is
// not black never becomes black, so ink stays visible on the black screen.
#pragma once

#include <array>

#include "screen.h"

namespace term {

// The 16 ANSI colours as the PC showed them, in ANSI order (black, red,
// green, yellow, blue, magenta, cyan, white, then the bright ones).
inline constexpr std::array<pc::Rgb, 16> ANSI_COLOURS{{
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// The index (0-15) of the nearest ANSI colour.
int nearest_ansi16(pc::Rgb colour);

// The index (16-255) of the nearest colour of the 256-colour palette's
// 6 x 6 x 6 cube and grey ramp.
int nearest_xterm256(pc::Rgb colour);

// The colour a 256-colour palette index (16-255) shows.
pc::Rgb xterm256_colour(int index);

}  // namespace term
