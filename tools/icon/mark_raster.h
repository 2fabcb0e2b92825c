// The mark drawn with a round pen on a square of one colour, as a picture of
// size x size pixels in 16 shades from the square's colour (index 0) to the
// ink's (index 15): each pixel's shade is the share of it the pen covers.
#pragma once

#include "glyph_mark.h"
#include "screen.h"

namespace icon {

// `pen` is the pen's width as a share of the square's side.
pc::Screen mark_picture(const Mark& mark, int size, double pen, pc::Rgb square, pc::Rgb ink);

}  // namespace icon
