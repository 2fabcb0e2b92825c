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
    const int usable_rows = t.rows - 1;
    if (t.columns <= 0 || usable_rows <= 0) return {};
    int height = std::min(usable_rows * cell_height, height_for(t.columns * cell_width));
    height -= height % PIXEL_ROWS_PER_BAND;
    if (height <= 0) return {};
    Placement p;
    p.height = height;
    p.width = width_for(height);
    p.columns = ceil_div(p.width, cell_width);
    p.rows = ceil_div(p.height, cell_height);
    p.column = (t.columns - p.columns) / 2;
    p.row = (usable_rows - p.rows) / 2;
    return p;
}

// Rounds to the nearest whole number of cells, at least one.
int cells_for(int pixels, int cell_size) { return std::max(1, (2 * pixels + cell_size) / (2 * cell_size)); }

Placement place_cells(const Terminal& t, int cell_width, int cell_height) {
    if (t.columns <= 0 || t.rows <= 0) return {};
    Placement p;
    if (t.columns * cell_width * SHAPE_HEIGHT >= t.rows * cell_height * SHAPE_WIDTH) {
        p.rows = t.rows;
        p.columns = std::min(t.columns, cells_for(width_for(p.rows * cell_height), cell_width));
    } else {
        p.columns = t.columns;
        p.rows = std::min(t.rows, cells_for(height_for(p.columns * cell_width), cell_height));
    }
    p.width = p.columns * cell_width;
    p.height = p.rows * cell_height;
    p.column = (t.columns - p.columns) / 2;
    p.row = (t.rows - p.rows) / 2;
    return p;
}

}  // namespace

Placement place_picture(const Terminal& terminal, Surface surface) {
    const bool known = terminal.cell_width > 0 && terminal.cell_height > 0;
    const int cell_width = known ? terminal.cell_width : ASSUMED_CELL_WIDTH;
    const int cell_height = known ? terminal.cell_height : ASSUMED_CELL_HEIGHT;
    return surface == Surface::pixels ? place_image(terminal, cell_width, cell_height)
                                      : place_cells(terminal, cell_width, cell_height);
}

}  // namespace term
