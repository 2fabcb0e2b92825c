#include "terminal_shape.h"

#include <algorithm>

namespace host {

namespace {

int grid_side(int kernel, int answered, int most, int fallback) {
    if (kernel > 0) return std::min(kernel, most);
    if (answered > 0 && answered <= most) return answered;
    return fallback;
}

}  // namespace

term::Terminal terminal_shape(term::CellSize grid, term::PixelSize area, const DetectedTerminal& detected) {
    const term::TerminalCaps& own = detected.own;
    const term::TerminalCaps& outer = detected.outer;
    term::Terminal t;
    t.size.columns = grid_side(grid.columns, own.cols, term::MAX_COLUMNS, FALLBACK_GRID.columns);
    t.size.rows = grid_side(grid.rows, own.rows, term::MAX_ROWS, FALLBACK_GRID.rows);
    // Inside tmux the cell is the outside terminal's; tmux reports it in the
    // window size when that terminal told it, and makes one up otherwise.
    // Each source counts only when what it tells is believable.
    const term::PixelSize outer_cell{outer.cell_width, outer.cell_height};
    const term::PixelSize kernel_cell = grid.columns > 0 && grid.rows > 0
                                            ? term::PixelSize{area.width / grid.columns, area.height / grid.rows}
                                            : term::PixelSize{};
    const term::PixelSize own_cell{own.cell_width, own.cell_height};
    if (detected.outer_answered && term::believable_cell(outer_cell)) {
        t.cell = outer_cell;
    } else if (term::believable_cell(kernel_cell)) {
        t.cell = kernel_cell;
    } else if (term::believable_cell(own_cell)) {
        t.cell = own_cell;
    }
    return t;
}

}  // namespace host
