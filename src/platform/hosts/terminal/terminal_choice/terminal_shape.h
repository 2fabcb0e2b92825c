// The terminal's shape, where its sizes come in: the size in cells and the
// size of a cell, from what the kernel tells of the window and what the
// queries answered. The bounds of placement.h are applied here and nowhere
// else; what comes out is within them, as the frame encoders take it.
#pragma once

#include "detected_terminal.h"
#include "placement.h"

namespace host {

// A terminal that tells no size is taken to be this large.
inline constexpr term::CellSize FALLBACK_GRID{80, 24};

// `grid` and `area` are the kernel's window size in cells and the text area
// in pixels (0: not told). Each side of the grid is the kernel's, cut to its
// bound; else the answered one, unless it is past the bound; else the
// fallback's. The cell is the first believable of: the outside terminal's
// answer inside tmux, the kernel's area over its grid, the terminal's own
// answer; else unknown (0 x 0).
term::Terminal terminal_shape(term::CellSize grid, term::PixelSize area, const DetectedTerminal& detected);

}  // namespace host
