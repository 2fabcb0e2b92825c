// The screen's lines of text as characters, for terminals where neither an
// image nor block characters would show them legibly: each line as the
// program drew it, in its colour, the lines centred in the terminal's cells
// top to bottom and across, nothing else on the screen. Only printable ASCII
// is written, so every terminal shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "placement.h"
#include "screen.h"

namespace term {

// A line longer than `width` is broken at its spaces into pieces of at most
// `width` characters; a word longer than that is cut. Leading and trailing
// spaces go, and characters outside printable ASCII become '?'.
std::vector<std::string> wrap_line(std::string_view line, int width);

// The colour of each line is its palette entry's, the nearest the depth has
// that is legible on black by the floor for thin strokes (legibility.h); with 16 colours a bright one is shown bold (as the terminal's
// bright colours are commonly reached). In monochrome the terminal's own
// colours are used. Lines that do not fit below each other are left out
// from the bottom.
std::string text_frame(const pc::Screen& screen, const Terminal& terminal, ColourDepth depth);

}  // namespace term
