// A sixel image of the screen, scaled to the placement's pixels (nearest
// neighbour growing, pooled shrinking), after a cursor move to its first
// cell. Each band of six pixel rows is painted black all across, then
// each ink colour it has over that, skipping black with repeat counts: the
// image's own black covers its whole declared size, to the bottom right
// corner, even where a terminal leaves pixels not set in its own
// background or paints only as far as the data reach.
#pragma once

#include <string>

#include "encoder_scratch.h"
#include "placement.h"
#include "screen.h"

namespace term {

std::string sixel_frame(const pc::Screen& screen, const Placement& placement, EncoderScratch& scratch);
std::string sixel_frame(const pc::Screen& screen, const Placement& placement);

// Whether the image of a `width` x `height` screen at `placement` is no
// smaller than the screen either way, so that each of its pixels repeats
// a pixel of the screen, and it can be read from the screen's planes.
bool sixel_grows(const Placement& placement, int width, int height);

// The same image read from a planar screen's memory, for a placement it
// grows at: the same characters as from the screen's pixels.
std::string sixel_frame(const pc::Planes& planes, const Placement& placement, EncoderScratch& scratch);

}  // namespace term
