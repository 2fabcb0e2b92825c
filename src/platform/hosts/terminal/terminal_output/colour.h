// The nearest colour a terminal with fewer colours can show. A colour that is
// not black never becomes black, so ink stays visible on the black screen.
#pragma once

#include <array>
#include <string_view>

#include "screen.h"

namespace term {

// The colours a terminal can be sent.
enum class ColourDepth {
    direct,      // 24-bit: ESC [ 38;2;r;g;b m
    xterm256,    // the 256-colour palette's cube and greys
    ansi16,      // the 16 ANSI colours
    monochrome,  // no colour: the terminal's own foreground on its background
};

// Resets the attributes and sets a black background in the depth's terms
// (the ANSI black for 16 colours and for monochrome).
std::string_view black_background(ColourDepth depth);

// How a 16-colour terminal is asked for a bright colour: as one of its
// bright colours, or as the normal colour in bold, which every one of them
// shows brighter.
enum class BrightAs { bright_colour, bold };

// Sets `colour` as the foreground in the depth's terms, legible on black by
// `floor` (legibility.h): the colour lifted to the floor in direct colour,
// the legible entry of the palette otherwise; nothing for monochrome, whose
// foreground is the terminal's own.
std::string foreground(pc::Rgb colour, ColourDepth depth, BrightAs bright, double floor);

// A grey every terminal with colour shows: the PC's light grey.
inline constexpr pc::Rgb GREY{0xAA, 0xAA, 0xAA};

// The palette with every colour but black made grey.
std::array<pc::Rgb, 16> without_colour(std::array<pc::Rgb, 16> palette);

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

// The index of the ANSI colour (1-15), or of the 256-colour palette's
// (16-255), that stands for `colour` on black: of those reaching `floor`,
// the nearest to the colour lifted to it (legibility.h) among those within
// HUE_TOLERANCE of its hue, or the nearest in hue where none is.
int legible_ansi16(pc::Rgb colour, double floor);
int legible_xterm256(pc::Rgb colour, double floor);
inline constexpr double HUE_TOLERANCE = 20.0;  // degrees

// The colour a 256-colour palette index (16-255) shows.
pc::Rgb xterm256_colour(int index);

}  // namespace term
