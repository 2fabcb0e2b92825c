#include "presenter.h"

#include <algorithm>
#include <new>

#include "presentation_choice.h"
#include "screen.h"
#include "terminal_modes.h"
#include "tty_device.h"

namespace host {

namespace {

constexpr int FALLBACK_COLUMNS = 80, FALLBACK_ROWS = 24;

// One side of the grid: the kernel's, cut to the bound; else the reply's,
// unless it is past the bound (garbage); else the fallback.
int grid_side(int kernel, int replied, int most, int fallback) {
    if (kernel > 0) return std::min(kernel, most);
    if (replied > 0 && replied <= most) return replied;
    return fallback;
}

// Writes the frame while keys go on being read: when the terminal takes no
// more and a key comes, the frame is given up, so the keys go first even on
// a terminal that stopped reading. Also given up when the terminal leaves
// our modes (a stop or an ending signal). Gives how much was left unwritten.
std::size_t write_frame(int tty, std::string_view bytes, KeyInput& input) {
    while (modes_applied()) {
        const WriteStep step = write_piece(tty, bytes);
        if (step == WriteStep::failed || bytes.empty()) break;
        if (step == WriteStep::blocked) {
            take_input(tty, input, -1, true);
            if (!input.chars.empty()) break;
        }
    }
    return bytes.size();
}

}  // namespace

term::Terminal terminal_geometry(int tty, const DetectedTerminal& detected) {
    const CellGrid grid = terminal_size(tty);
    const term::TerminalCaps& own = detected.own;
    const term::TerminalCaps& outer = detected.outer;
    term::Terminal t;
    t.size.columns = grid_side(grid.columns, own.cols, term::MAX_COLUMNS, FALLBACK_COLUMNS);
    t.size.rows = grid_side(grid.rows, own.rows, term::MAX_ROWS, FALLBACK_ROWS);
    // Inside tmux the cell is the outside terminal's; tmux reports it in the
    // window size when that terminal told it, and makes one up otherwise.
    // Each source counts only when what it tells is believable.
    const term::PixelSize outer_cell{outer.cell_width, outer.cell_height};
    const term::PixelSize kernel_cell = grid.columns > 0 && grid.rows > 0
                                            ? term::PixelSize{grid.pixel_width / grid.columns, grid.pixel_height / grid.rows}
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

void present_screen(int tty, const DetectedTerminal& detected, const term::Presentation& presentation, FrameState& frames,
                    KeyInput& input) {
    if (!modes_applied()) return;
    const term::Terminal terminal = terminal_geometry(tty, detected);
    std::string frame;
    try {
        pc::capture_screen(frames.screen);
        if (!frames.screen.graphics) return;
        frame = term::compose_frame(frames.screen, terminal, presentation_for_frame(presentation, frames.screen, terminal),
                                    frames.history, frames.scratch);
    } catch (const std::bad_alloc&) {
        // No memory for this frame: the terminal keeps the last one, and the
        // next is drawn whole.
        frames.history.drawn_on = {};
        return;
    }
    if (write_frame(tty, frame, input) == 0) {
        frames.history.drawn_on = terminal;
    } else {
        frames.history.cut = true;
    }
}

}  // namespace host
