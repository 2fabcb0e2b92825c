// The mark as a scalable picture: an SVG document of the square with the
// mark's strokes drawn over it by a round pen.
#pragma once

#include <string>

#include "glyph_mark.h"
#include "screen.h"

namespace icon {

// `side` is the document's size in its own units; `pen` is as in mark_picture.
std::string mark_svg(const Mark& mark, int side, double pen, pc::Rgb square, pc::Rgb ink);

}  // namespace icon
