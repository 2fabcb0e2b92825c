#include "presenter.h"

#include "presentation_choice.h"
#include "screen.h"
#include "terminal_modes.h"
#include "tty_device.h"

namespace host {

namespace {

constexpr int FALLBACK_COLUMNS = 80, FALLBACK_ROWS = 24;

}  // namespace

term::Terminal terminal_geometry(int tty, const DetectedTerminal& detected) {
    const CellGrid grid = terminal_size(tty);
    const term::TerminalCaps& own = detected.own;
    const term::TerminalCaps& outer = detected.outer;
    term::Terminal t;
    t.size.columns = grid.columns > 0 ? grid.columns : (own.cols > 0 ? own.cols : FALLBACK_COLUMNS);
    t.size.rows = grid.rows > 0 ? grid.rows : (own.rows > 0 ? own.rows : FALLBACK_ROWS);
    // Inside tmux the cell is the outside terminal's; tmux reports it in the
    // window size when that terminal told it, and makes one up otherwise.
    if (detected.outer_answered && outer.cell_width > 0 && outer.cell_height > 0) {
        t.cell = {outer.cell_width, outer.cell_height};
    } else if (grid.pixel_width > 0 && grid.pixel_height > 0 && grid.columns > 0 && grid.rows > 0) {
        t.cell = {grid.pixel_width / grid.columns, grid.pixel_height / grid.rows};
    } else {
        t.cell = {own.cell_width, own.cell_height};
    }
    return t;
}

void present_screen(int tty, const DetectedTerminal& detected, const term::Presentation& presentation, FrameState& frames) {
    if (!modes_applied()) return;
    const pc::Screen screen = pc::capture_screen();
    if (!screen.graphics) return;
    const term::Terminal terminal = terminal_geometry(tty, detected);
    const std::string frame =
        term::compose_frame(screen, terminal, presentation_for_frame(presentation, screen, terminal), frames.history);
    if (write_all(tty, frame, &modes_applied())) frames.history.drawn_on = terminal;
}

}  // namespace host
