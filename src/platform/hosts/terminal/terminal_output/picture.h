// The emulated screen resampled onto the grid an encoder draws: image pixels
// or the sub-pixels of character cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "screen.h"

namespace term {

// A palette index per pixel, as on the screen it came from.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<pc::Rgb, 16> palette{};
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Ink is anything that is not black: the screen's background.
constexpr bool is_ink(pc::Rgb colour) { return !(colour == pc::Rgb{}); }

// Which palette indices are ink.
std::array<bool, 16> ink_indices(const std::array<pc::Rgb, 16>& palette);

// A run of source pixels, [begin, end).
struct Span {
    int begin = 0;
    int end = 0;
};

// The source pixels each of `target` pixels covers along an axis of `source`
// pixels: shrinking, the spans share the source out with none left over;
// growing, each is the one pixel it lies in.
std::vector<Span> source_spans(int source, int target);

// The ink index most pixels of the block show (index 0 if none is ink).
std::uint8_t most_common_ink(const pc::Screen& screen, const std::array<bool, 16>& ink, Span xs, Span ys);

// The columns of a row from its first to its last pixel that is not index 0
// (the black background of every saying); empty for a blank row.
struct RowExtent {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
};

// The extent of each row of a `width` x `height` image of palette indices.
std::vector<RowExtent> row_extents(const std::uint8_t* pixels, int width, int height);

// Resamples `screen` to `width` x `height`. Each target pixel stands for the
// source pixels under it: shrinking, it shows the ink most of them show, so
// a lit pixel never disappears (a one-pixel stroke stays whole); growing, it
// repeats the nearest source pixel.
Picture pool_screen(const pc::Screen& screen, int width, int height);

}  // namespace term
