// The icon's mark: one glyph of the stroked font, its strokes as polylines
// placed in a unit square (x to the right, y down), centred, its larger
// side a fixed share of the square.
#pragma once

#include <cstdint>
#include <vector>

#include "font_image.h"

namespace icon {

struct Point {
    double x = 0;
    double y = 0;
};

using Polyline = std::vector<Point>;

struct Mark {
    std::vector<Polyline> strokes;
    double font_unit = 0;  // one font unit, as a share of the square's side
};

// The glyph's larger side spans `extent` of the square (0 < extent <= 1).
// No strokes for a code outside the font or a glyph without any.
Mark glyph_mark(const stroke_font& font, std::uint8_t code, double extent);

}  // namespace icon
