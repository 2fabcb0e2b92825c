#include "placement.h"

#include <algorithm>

#include "picture_shape.h"

namespace term {

namespace {

using host::picture_height;
using host::picture_width;
using host::SHAPE_HEIGHT;
using host::SHAPE_WIDTH;

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// Rounds to the nearest whole number of cells, at least one.
int cells_for(int pixels, int cell_size) { return std::max(1, (2 * pixels + cell_size) / (2 * cell_size)); }

// The image's start along one side: centred in `cells` cells of `cell_size`,
// at the nearest cell when it must start at one, else to the pixel. Returns
// the first cell, the offset inside it and the number of cells touched.
struct Span {
    int first = 0;
    int offset = 0;
    int cells = 0;
};

Span centred(int cells, int cell_size, int pixels, bool at_cell) {
    const int margin = (cells * cell_size - pixels) / 2;
    Span s;
    if (at_cell) {
        s.cells = ceil_div(pixels, cell_size);
        s.first = std::min((2 * margin + cell_size - 1) / (2 * cell_size), cells - s.cells);
        return s;
    }
    s.first = margin / cell_size;
    s.offset = margin - s.first * cell_size;
    s.cells = ceil_div(s.offset + pixels, cell_size);
    return s;
}

// The largest 4:3 picture in `room`, where no whole scale of the screen
// fits: whole bands where the image starts at a cell (sixel); else a
// multiple of three, so that the width is exactly four thirds of it.
PixelSize shrunk_picture(PixelSize room, bool at_cell) {
    int height = std::min(room.height, picture_height(room.width));
    const int step = at_cell ? PIXEL_ROWS_PER_BAND : SHAPE_HEIGHT;
    height -= height % step;
    return {picture_width(height), height};
}

Placement place_image(const Terminal& t, PixelSize cell, bool at_cell, PixelSize largest, int screen_width) {
    const int usable_rows = t.size.rows - 1;
    if (t.size.columns <= 0 || usable_rows <= 0) return {};
    PixelSize room{std::min(t.size.columns * cell.width, MAX_IMAGE.width),
                   std::min(usable_rows * cell.height, MAX_IMAGE.height)};
    if (believable_limit(largest)) room = {std::min(room.width, largest.width), std::min(room.height, largest.height)};
    Placement p;
    p.scale = host::whole_scale(room.width, room.height, screen_width);
    // Every screen is a multiple of 8 pixels wide, so at a whole scale its
    // 4:3 height is whole sixel bands too.
    p.pixels = p.scale > 0 ? PixelSize{p.scale * screen_width, picture_height(p.scale * screen_width)}
                           : shrunk_picture(room, at_cell);
    if (p.pixels.height <= 0) return {};
    p.cell = cell;
    const Span across = centred(t.size.columns, cell.width, p.pixels.width, at_cell);
    const Span down = centred(usable_rows, cell.height, p.pixels.height, at_cell);
    p.column = across.first;
    p.row = down.first;
    p.offset = {across.offset, down.offset};
    p.cells = {across.cells, down.cells};
    return p;
}

Placement place_cells(const Terminal& t, PixelSize cell) {
    if (t.size.columns <= 0 || t.size.rows <= 0) return {};
    Placement p;
    p.cell = cell;
    if (t.size.columns * cell.width * SHAPE_HEIGHT >= t.size.rows * cell.height * SHAPE_WIDTH) {
        p.cells.rows = t.size.rows;
        p.cells.columns = std::min(t.size.columns, cells_for(picture_width(p.cells.rows * cell.height), cell.width));
    } else {
        p.cells.columns = t.size.columns;
        p.cells.rows = std::min(t.size.rows, cells_for(picture_height(p.cells.columns * cell.width), cell.height));
    }
    p.pixels.width = p.cells.columns * cell.width;
    p.pixels.height = p.cells.rows * cell.height;
    p.column = (t.size.columns - p.cells.columns) / 2;
    p.row = (t.size.rows - p.cells.rows) / 2;
    return p;
}

}  // namespace

// Within the bounds every product here stays below 2^22.
Placement place_picture(const Terminal& terminal, Surface surface, PixelSize largest, int screen_width) {
    const bool known = terminal.cell.width > 0 && terminal.cell.height > 0;
    const PixelSize cell = known ? terminal.cell : PixelSize{ASSUMED_CELL_WIDTH, ASSUMED_CELL_HEIGHT};
    switch (surface) {
        case Surface::pixels: return place_image(terminal, cell, true, largest, screen_width);
        case Surface::padded_pixels: return place_image(terminal, cell, false, largest, screen_width);
        case Surface::cells: break;
    }
    return place_cells(terminal, cell);
}

}  // namespace term
