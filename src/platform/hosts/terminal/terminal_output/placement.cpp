#include "placement.h"

#include <algorithm>

namespace term {

namespace {

// The monitors of the time were 4:3, whatever the mode.
constexpr int SHAPE_WIDTH = 4;
constexpr int SHAPE_HEIGHT = 3;

int width_for(int height) { return height * SHAPE_WIDTH / SHAPE_HEIGHT; }
int height_for(int width) { return width * SHAPE_HEIGHT / SHAPE_WIDTH; }

int ceil_div(int a, int b) { return (a + b - 1) / b; }

Placement place_image(const Terminal& t, int cell_width, int cell_height) {
    const int usable_rows = t.size.rows - 1;
    if (t.size.columns <= 0 || usable_rows <= 0) return {};
    int height = std::min(usable_rows * cell_height, height_for(t.size.columns * cell_width));
    height -= height % PIXEL_ROWS_PER_BAND;
    if (height <= 0) return {};
    Placement p;
    p.pixels.height = height;
    p.pixels.width = width_for(height);
    p.cells.columns = ceil_div(p.pixels.width, cell_width);
    p.cells.rows = ceil_div(p.pixels.height, cell_height);
    p.column = (t.size.columns - p.cells.columns) / 2;
    p.row = (usable_rows - p.cells.rows) / 2;
    return p;
}

// Rounds to the nearest whole number of cells, at least one.
int cells_for(int pixels, int cell_size) { return std::max(1, (2 * pixels + cell_size) / (2 * cell_size)); }

Placement place_cells(const Terminal& t, int cell_width, int cell_height) {
    if (t.size.columns <= 0 || t.size.rows <= 0) return {};
    Placement p;
    if (t.size.columns * cell_width * SHAPE_HEIGHT >= t.size.rows * cell_height * SHAPE_WIDTH) {
        p.cells.rows = t.size.rows;
        p.cells.columns = std::min(t.size.columns, cells_for(width_for(p.cells.rows * cell_height), cell_width));
    } else {
        p.cells.columns = t.size.columns;
        p.cells.rows = std::min(t.size.rows, cells_for(height_for(p.cells.columns * cell_width), cell_height));
    }
    p.pixels.width = p.cells.columns * cell_width;
    p.pixels.height = p.cells.rows * cell_height;
    p.column = (t.size.columns - p.cells.columns) / 2;
    p.row = (t.size.rows - p.cells.rows) / 2;
    return p;
}

}  // namespace

Placement place_picture(const Terminal& terminal, Surface surface) {
    const bool known = terminal.cell.width > 0 && terminal.cell.height > 0;
    const int cell_width = known ? terminal.cell.width : ASSUMED_CELL_WIDTH;
    const int cell_height = known ? terminal.cell.height : ASSUMED_CELL_HEIGHT;
    return surface == Surface::pixels ? place_image(terminal, cell_width, cell_height)
                                      : place_cells(terminal, cell_width, cell_height);
}

}  // namespace term
