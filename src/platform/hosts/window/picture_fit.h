// Where the emulated screen goes in the window: 4:3 as a monitor of its
// day shows it, each emulated pixel a whole number of drawable pixels
// across, centred, black around. The screens of fewer lines than 3/4 of
// their width (350, 348, 200) are stretched to 4:3 row by row, nearest
// neighbour.
#pragma once

#include <cstdint>
#include <vector>

#include "picture_shape.h"

namespace window {

// The picture's place in drawable pixels.
struct PictureFit {
    int scale = 1;  // drawable pixels per emulated pixel across
    int x = 0, y = 0, width = 0, height = 0;
};

using host::picture_height;

// The largest whole scale (at least 1) at which a screen `screen_width`
// pixels wide fits in `width` x `height`, as a 4:3 picture.
int largest_scale(int width, int height, int screen_width);

// The picture at the largest whole scale, centred in `width` x `height`.
PictureFit fit_picture(int width, int height, int screen_width);

// Fills `out` with `rgba` (a screen of `width` x `height` pixels, 4 bytes
// each) drawn at `fit`'s size: each pixel `fit.scale` pixels across, and row
// y of the result showing row y * height / fit.height of the screen.
void scale_picture(const std::vector<std::uint8_t>& rgba, int width, int height, const PictureFit& fit,
                   std::vector<std::uint8_t>& out);

}  // namespace window
