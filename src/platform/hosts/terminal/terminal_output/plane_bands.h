// Sixel bands read straight from a planar screen's memory, without its
// pixels decoded first: where one plane holds a band's ink, as it does on
// the usual screen of one colour on black, an address's word in each of
// the band's rows gives eight sixels at once; any other band is decoded
// to palette indices and read as a screen's pixels are, so both give the
// same characters.
#pragma once

#include <cstdint>
#include <vector>

#include "screen.h"
#include "sixel_ink.h"
#include "sixel_writer.h"

namespace term {

// What a row of the planes holds: the OR of its words, and the columns of
// the addresses from its first word that is not 0 to its last.
struct PlaneRow {
    std::uint32_t any = 0;
    RowExtent extent;
};

// Memory the bands work in, kept from one frame to the next.
struct PlaneBandScratch {
    std::vector<PlaneRow> rows;          // one per row of the planes
    int first_summed = 0, end_summed = 0;  // the rows of `rows` that may not be clear
    std::vector<std::uint8_t> decoded;   // a band's rows as palette indices
};

// Sums up each row into `scratch.rows` and gives the palette indices the
// pixels show (bit i: some pixel shows index i), as a capture finds them.
std::uint16_t summarise_planes(const pc::Planes& planes, PlaneBandScratch& scratch);

// Writes the ink of the band whose k-th row shows source row `row_of[k]`,
// for `count` rows, with `bits` to work in (room for every column).
void write_plane_band(const pc::Planes& planes, const BandColours& colours, const int* row_of, int count,
                      PlaneBandScratch& scratch, std::vector<std::uint8_t>& bits, SixelWriter& writer);

}  // namespace term
