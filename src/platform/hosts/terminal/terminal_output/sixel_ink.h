// The ink of one sixel band read from rows of palette indices: which colour
// registers the band uses, and each one's sixels.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "picture.h"
#include "placement.h"
#include "sixel_writer.h"

namespace term {

// A source row that may have ink in the band, the sixel bits (band rows)
// that show it, and the columns where its ink may be.
struct BandRow {
    const std::uint8_t* pixels = nullptr;
    std::uint8_t bits = 0;
    RowExtent extent;
};

// A band's rows that may have ink: at most one for each of its pixel rows.
using BandRows = std::array<BandRow, PIXEL_ROWS_PER_BAND>;

// The rows of a band that may have ink, the source row each shows, and the
// columns between the first and the last of their ink.
struct BandSources {
    BandRows rows;
    std::array<int, PIXEL_ROWS_PER_BAND> sources;
    std::size_t count = 0;
    RowExtent span;
};

// The band whose `count` pixel rows show source rows `row_of[0]` on, in an
// image `width` pixels wide: a source row shown again at once takes the
// next band row too, and a row whose `extent_of(source row)` is empty is
// left out. The rows' pixels are left for the caller.
template <typename ExtentOf>
BandSources band_sources(const int* row_of, int count, int width, ExtentOf extent_of) {
    BandSources band;
    band.span = {width, 0};
    for (int k = 0; k < count; ++k) {
        const int y = row_of[k];
        if (band.count > 0 && band.sources[band.count - 1] == y) {
            BandRow& last = band.rows[band.count - 1];
            last.bits = static_cast<std::uint8_t>(last.bits | 1u << k);
            continue;
        }
        const RowExtent extent = extent_of(y);
        if (extent.empty()) continue;
        band.sources[band.count] = y;
        band.rows[band.count++] = {nullptr, static_cast<std::uint8_t>(1u << k), extent};
        band.span = {std::min(band.span.begin, extent.begin), std::max(band.span.end, extent.end)};
    }
    return band;
}

// What the bands of one image share: each palette index's colour register,
// the indices the image uses, and whether it has a single ink colour.
struct BandColours {
    std::array<std::uint8_t, 16> register_of{};
    std::uint16_t indices = 0;
    bool single_ink = false;
};

// Writes the ink of the band whose rows are `rows`, over the columns of
// `span` (every row's extent within it), each register it uses in turn,
// working in `bits`, which has room for every source column.
void write_band_ink(const BandColours& colours, std::span<const BandRow> rows, RowExtent span,
                    std::vector<std::uint8_t>& bits, SixelWriter& writer);

}  // namespace term
