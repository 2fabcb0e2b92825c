/*
 * Finds ink by the colour a pixel shows, not by its index, so an index whose palette entry is
 * black counts as blank. The box, the bands and the ink's colour all rest on that one test.
 */
#include "screen_ink.h"

#include <algorithm>

namespace {

// The mask keeps the index within the palette's 16 entries.
bool lit(const pc::Screen& s, int x, int y) {
    const pc::Rgb c = s.palette[s.pixels[static_cast<std::size_t>(y) * s.width + x] & 0x0F];
    return c.r || c.g || c.b;
}

bool row_lit(const pc::Screen& s, int y) {
    for (int x = 0; x < s.width; ++x)
        if (lit(s, x, y)) return true;
    return false;
}

}  // namespace

std::optional<InkBox> find_ink(const pc::Screen& s, int from, int to) {
    std::optional<InkBox> box;
    // Clamping lets callers pass a huge `to` for the whole screen.
    for (int y = std::max(from, 0); y <= std::min(to, s.height - 1); ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (!lit(s, x, y)) continue;
            if (!box) box = InkBox{x, y, x, y};
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y);
        }
    }
    return box;
}

std::vector<InkBox> ink_bands(const pc::Screen& s) {
    std::vector<InkBox> bands;
    int y = 0;
    while (y < s.height) {
        if (!row_lit(s, y)) { ++y; continue; }
        const int top = y;
        while (y < s.height && row_lit(s, y)) ++y;
        // Each row from `top` to y - 1 is lit, so find_ink has a box to give.
        bands.push_back(*find_ink(s, top, y - 1));
    }
    return bands;
}

pc::Rgb ink_colour(const pc::Screen& s) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (lit(s, x, y)) return s.palette[s.pixels[static_cast<std::size_t>(y) * s.width + x] & 0x0F];
    return {};
}
