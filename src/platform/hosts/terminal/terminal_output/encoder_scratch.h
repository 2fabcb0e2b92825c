// Memory the encoders work in, kept by their caller from one frame to the
// next: once it has grown to the frames' size, a frame allocates no more.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "deflate_stream.h"
#include "picture.h"
#include "plane_bands.h"

namespace term {

struct EncoderScratch {
    Picture pooled;                    // the screen resampled to the image's size
    Picture sub_cells;                 // blocks: the lit sub-cells of the character cells
    pc::Screen grey;                   // the screen without colour
    pc::Planes grey_planes;            // the planes without colour
    std::vector<int> image_rows;       // sixel: the source row of each image row
    std::vector<int> image_columns;    // sixel: the first image column of each source column
    std::array<int, 4> image_tables_for{}; // sixel: the source's and the image's sizes the two tables are for
    std::vector<std::uint8_t> band;    // sixel: the sixels of one band
    std::vector<RowExtent> whole_rows; // sixel: every row, when the background is ink
    std::vector<std::uint8_t> png_row; // PNG: the row being packed
    std::vector<char> sixel_room;      // sixel: the characters of one band
    PlaneBandScratch planes;           // sixel: the rows of a screen read from its planes
    std::vector<std::uint8_t> png;
    DeflateStream deflate;             // PNG: its rows, deflated
};

}  // namespace term
