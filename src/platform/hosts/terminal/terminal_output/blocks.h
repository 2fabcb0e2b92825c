// The screen drawn with characters: each cell of the placement a block or
// braille character in the colour of most of its ink, on black. Every row of
// the terminal is placed explicitly and erased, so the frame replaces
// whatever was on the screen.
#pragma once

#include <string>

#include "glyphs.h"
#include "placement.h"
#include "screen.h"

namespace term {

enum class ColourDepth {
    direct,      // 24-bit: ESC [ 38;2;r;g;b m
    xterm256,    // the 256-colour palette's cube and greys
    ansi16,      // the 16 ANSI colours
    monochrome,  // no colour: the terminal's own foreground on its background
};

std::string blocks_frame(const pc::Screen& screen, const Terminal& terminal, const Placement& placement,
                         GlyphSet glyphs, ColourDepth depth);

}  // namespace term
