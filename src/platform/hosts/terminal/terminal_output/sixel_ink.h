// The ink of one sixel band read from rows of palette indices: which colour
// registers the band uses, and each one's sixels.
#pragma once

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
