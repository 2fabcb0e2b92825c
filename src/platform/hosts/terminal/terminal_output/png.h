// A PNG of a picture with a palette of the colours it uses, packed to the
// fewest bits per pixel (one for a saying): far smaller than RGB.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "encoder_scratch.h"
#include "picture.h"

namespace term {

// What the PNG shows: `image` grown nearest neighbour, each pixel `scale`
// pixels across and `rows` rows in all, row y showing image row
// host::source_row(y, image.height, rows), with its top left pixel at
// (left, top) of a `width` x `height` canvas of index 0 that holds it.
// The grown rows are made one at a time as they are packed.
struct PngLayout {
    int scale = 1;
    int rows = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// The PNG, held in `scratch` until its next use. Throws
// std::invalid_argument unless the grown image fits across the canvas
// (rows past the canvas's foot are left out).
std::span<const std::uint8_t> indexed_png(const ImageView& image, const PngLayout& layout, EncoderScratch& scratch);

// The image as it is.
std::vector<std::uint8_t> indexed_png(const ImageView& image);

}  // namespace term
