// A PNG of a picture with a palette of the colours it uses, packed to the
// fewest bits per pixel (one for a saying): far smaller than RGB.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "encoder_scratch.h"
#include "picture.h"

namespace term {

// The PNG, held in `scratch` until its next use.
std::span<const std::uint8_t> indexed_png(const ImageView& image, EncoderScratch& scratch);
std::vector<std::uint8_t> indexed_png(const ImageView& image);

}  // namespace term
