// A PNG of a picture with a palette of the colours it uses, packed to the
// fewest bits per pixel (one for a saying): far smaller than RGB.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace term {

std::vector<std::uint8_t> indexed_png(const Picture& picture);

}  // namespace term
