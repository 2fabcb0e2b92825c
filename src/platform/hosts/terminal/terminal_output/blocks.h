// The screen drawn with characters: each cell of the placement a block or
// braille character in the colour of most of its ink, on black, lifted to
// the floor for solid lettering or, in braille, for thin strokes
// (legibility.h). Every row of the terminal is placed explicitly and erased,
// so the frame replaces whatever was on the screen.
#pragma once

#include <string>

#include "colour.h"
#include "encoder_scratch.h"
#include "glyphs.h"
#include "placement.h"
#include "screen.h"

namespace term {

std::string blocks_frame(const pc::Screen& screen, const Terminal& terminal, const Placement& placement,
                         GlyphSet glyphs, ColourDepth depth);
// The same, working in `scratch`'s memory.
std::string blocks_frame(const pc::Screen& screen, const Terminal& terminal, const Placement& placement,
                         GlyphSet glyphs, ColourDepth depth, EncoderScratch& scratch);

}  // namespace term
