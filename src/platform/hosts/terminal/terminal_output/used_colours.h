// The few colours a picture really shows, for formats with a palette of
// their own: black first (the background), then each ink colour once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "picture.h"

namespace term {

struct UsedColours {
    std::vector<pc::Rgb> colours;         // colours[0] is black
    std::array<std::uint8_t, 16> slot{};  // palette index -> its place in `colours`
};

// The colours of the palette indices in `indices` (bit i: index i is used).
UsedColours used_colours(std::uint16_t indices, const std::array<pc::Rgb, 16>& palette);
UsedColours used_colours(const ImageView& image);

}  // namespace term
