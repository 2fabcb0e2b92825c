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

}  // namespace term
