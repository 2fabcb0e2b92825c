// The emulated screen resampled onto the grid an encoder draws: image pixels
// or the sub-pixels of character cells.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pool_plan.h"
#include "screen.h"

namespace term {

using pc::RowExtent;

// A palette index per pixel, as on the screen it came from, with the
// indices the pixels use and each row's extent of pixels that are not
// index 0 (the black background of every saying), as a screen has them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<pc::Rgb, 16> palette{};
    std::uint16_t indices = 0;
    std::vector<RowExtent> extents;
    PoolPlan plan;  // how pool_screen last made it, for the next pooling into it
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What an encoder reads of a screen or of a picture made from one.
struct ImageView {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    const std::array<pc::Rgb, 16>* palette = nullptr;
    std::uint16_t indices = 0;
    const RowExtent* extents = nullptr;
    const std::uint8_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * width; }
};

ImageView image_of(const pc::Screen& screen);
ImageView image_of(const Picture& picture);

// Throws std::invalid_argument when the screen's summary of its pixels
// (indices, extents) is missing, as on a screen made by hand and not yet
// given one by pc::summarise_pixels.
void check_summary(const pc::Screen& screen);

// Ink is anything that is not black: the screen's background.
constexpr bool is_ink(pc::Rgb colour) { return !(colour == pc::Rgb{}); }

// Which palette indices are ink (ink_mask gives them as bits).
std::array<bool, 16> ink_indices(const std::array<pc::Rgb, 16>& palette);

// The extent that holds the `extents` of rows `ys` of an image `width`
// pixels wide: empty when none of them has a pixel that is not index 0.
RowExtent extent_over(const std::vector<RowExtent>& extents, int width, Span ys);

// The ink index most pixels of the block show (index 0 if none is ink).
std::uint8_t most_common_ink(const pc::Screen& screen, const std::array<bool, 16>& ink, Span xs, Span ys);

// Resamples `screen` to `width` x `height`. Each target pixel stands for the
// source pixels under it: shrinking, it shows the ink most of them show, so
// a lit pixel never disappears (a one-pixel stroke stays whole); growing, it
// repeats the nearest source pixel.
Picture pool_screen(const pc::Screen& screen, int width, int height);

// The same into `into`, reusing its memory: `into` is new or as an earlier
// pooling left it.
void pool_screen(const pc::Screen& screen, int width, int height, Picture& into);

// `into` made `width` x `height` with every pixel index 0, keeping its
// memory: only what its extents say was drawn is cleared.
void clear_picture(int width, int height, Picture& into);

}  // namespace term
