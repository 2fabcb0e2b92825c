// A sixel image of the screen, scaled to the placement's pixels, after a
// cursor move to its first cell. Only the ink is drawn: the image declares
// its full size with a black background, each band of six pixel rows
// sends only the colours it has, skipping black with repeat counts, and the
// last band reaches the bottom right corner, so that the image covers its
// whole declared size even where a terminal paints only as far as the data
// reaches.
#pragma once

#include <string>

#include "encoder_scratch.h"
#include "placement.h"
#include "screen.h"

namespace term {

std::string sixel_frame(const pc::Screen& screen, const Placement& placement, EncoderScratch& scratch);
std::string sixel_frame(const pc::Screen& screen, const Placement& placement);

}  // namespace term
