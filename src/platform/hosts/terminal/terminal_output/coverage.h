// The emulated screen on the sub-cells of character cells, each lit by how
// much of it is ink.
//
// A saying is drawn in strokes one pixel wide (a few side by side where the
// letter is heavy), and a sub-cell spans several pixels each way. Lighting
// every sub-cell that holds any ink lights each one a stroke merely grazes:
// strokes come out two or three sub-cells thick, and counters and the gaps
// between letters fill. Lighting only sub-cells mostly covered loses the
// thin strokes altogether. So the ink of each sub-cell is summed over its
// area (a box filter the size of the sub-cell) and compared with what a
// one-pixel stroke straight across the sub-cell would leave there: a stroke
// passing through lights the sub-cell, a stroke's edge or a lone pixel
// grazing it does not.
#pragma once

#include "picture.h"
#include "screen.h"

namespace term {

// `screen` on a `width` x `height` grid of sub-cells: a lit sub-cell shows
// the ink index most of its pixels show, an unlit one index 0. Growing, each
// sub-cell shows the pixel it lies in.
Picture cover_sub_cells(const pc::Screen& screen, int width, int height);

// The same into `into`, reusing its memory, with the extent of each row's
// lit sub-cells: `into` is new or as an earlier cover left it.
void cover_sub_cells(const pc::Screen& screen, int width, int height, Picture& into);

}  // namespace term
