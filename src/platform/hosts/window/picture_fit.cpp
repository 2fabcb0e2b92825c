/*
 * Computes the picture's rectangle in the window, then fills a buffer of just that size, without
 * the border. fit_picture's result goes to scale_picture, which relies on `fit.width` being
 * `fit.scale` times the screen's width.
 */
#include "picture_fit.h"

#include <algorithm>
#include <cstring>

namespace window {

int largest_scale(int width, int height, int screen_width) {
    return std::max(1, host::whole_scale(width, height, screen_width));
}

PictureFit fit_picture(int width, int height, int screen_width) {
    PictureFit fit;
    fit.scale = largest_scale(width, height, screen_width);
    fit.width = fit.scale * screen_width;
    fit.height = picture_height(fit.width);
    // A 320-pixel screen in 1000 x 800 gets scale 3, so 960 x 720 at (20, 40). A window smaller
    // than the picture at scale 1 gives negative offsets.
    fit.x = (width - fit.width) / 2;
    fit.y = (height - fit.height) / 2;
    return fit;
}

void scale_picture(const std::vector<std::uint8_t>& rgba, int width, int height, const PictureFit& fit,
                   std::vector<std::uint8_t>& out) {
    constexpr int BYTES = 4;
    const auto row_bytes = static_cast<std::size_t>(fit.width) * BYTES;
    out.resize(row_bytes * static_cast<std::size_t>(fit.height));
    int made_from = -1;  // the screen row the last row made was drawn from
    for (int y = 0; y < fit.height; ++y) {
        const int from = host::source_row(y, height, fit.height);
        std::uint8_t* row = out.data() + row_bytes * static_cast<std::size_t>(y);
        if (from == made_from) {
            std::memcpy(row, row - row_bytes, row_bytes);
            continue;
        }
        const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(from) * width * BYTES;
        for (int x = 0; x < width; ++x)
            for (int copy = 0; copy < fit.scale; ++copy)
                std::memcpy(row + (static_cast<std::size_t>(x) * fit.scale + copy) * BYTES, source + x * BYTES, BYTES);
        made_from = from;
    }
}

}  // namespace window
