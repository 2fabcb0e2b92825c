#include "presenter.h"

#include "escape.h"
#include "kitty.h"
#include "screen.h"
#include "sixel.h"
#include "terminal_modes.h"
#include "tty_device.h"
#include "wrappers.h"

namespace host {

namespace {

constexpr int FALLBACK_COLUMNS = 80, FALLBACK_ROWS = 24;
constexpr std::string_view ERASE_LINE = "\x1b[2K", ERASE_TO_LINE_END = "\x1b[K", RESET = "\x1b[0m";
// Two kitty image ids, alternating, so the new frame replaces the old one.
constexpr int KITTY_FIRST_ID = 1, KITTY_SECOND_ID = 2;

// The images have a black background, so the cells around them are made
// black too, also on the Hercules card, whose blocks would use the
// terminal's own background.
std::string_view black_background(term::ColourDepth depth) {
    switch (depth) {
    case term::ColourDepth::direct: return "\x1b[0;48;2;0;0;0m";
    case term::ColourDepth::xterm256: return "\x1b[0;48;5;16m";
    case term::ColourDepth::ansi16:
    case term::ColourDepth::monochrome: break;
    }
    return "\x1b[0;40m";
}

bool same_shape(const term::Terminal& a, const term::Terminal& b) {
    return a.columns == b.columns && a.rows == b.rows && a.cell_width == b.cell_width && a.cell_height == b.cell_height;
}

std::string pixel_frame(Host& host, const pc::Screen& screen, const term::Terminal& terminal) {
    const term::Placement placement = term::place_picture(terminal, term::Surface::pixels);
    std::string image;
    if (host.presentation.protocol == Protocol::kitty) {
        host.kitty_images.previous = host.kitty_images.shown;
        host.kitty_images.shown = host.kitty_images.shown == KITTY_FIRST_ID ? KITTY_SECOND_ID : KITTY_FIRST_ID;
        image = term::kitty_frame(screen, placement, host.kitty_images);
    } else {
        image = term::sixel_frame(screen, placement);
    }
    // An image does not cover the cells it only touches; they are made black
    // once, when the terminal's shape is new.
    const bool new_shape = !same_shape(terminal, host.drawn_on);
    std::string frame = black_around(terminal, new_shape ? term::Placement{} : placement, host.presentation.depth);
    frame += host.presentation.through_tmux ? term::tmux_passthrough(image) : image;
    return frame;
}

}  // namespace

term::Terminal terminal_geometry(const Host& host) {
    const CellGrid grid = terminal_size(host.tty);
    const term::TerminalCaps& own = host.terminal.own;
    const term::TerminalCaps& outer = host.terminal.outer;
    term::Terminal t;
    t.columns = grid.columns > 0 ? grid.columns : (own.cols > 0 ? own.cols : FALLBACK_COLUMNS);
    t.rows = grid.rows > 0 ? grid.rows : (own.rows > 0 ? own.rows : FALLBACK_ROWS);
    // Inside tmux the cell is the outside terminal's; tmux reports it in the
    // window size when that terminal told it, and makes one up otherwise.
    if (host.terminal.outer_answered && outer.cell_width > 0 && outer.cell_height > 0) {
        t.cell_width = outer.cell_width;
        t.cell_height = outer.cell_height;
    } else if (grid.pixel_width > 0 && grid.pixel_height > 0 && grid.columns > 0 && grid.rows > 0) {
        t.cell_width = grid.pixel_width / grid.columns;
        t.cell_height = grid.pixel_height / grid.rows;
    } else {
        t.cell_width = own.cell_width;
        t.cell_height = own.cell_height;
    }
    return t;
}

std::string black_around(const term::Terminal& terminal, const term::Placement& placement, term::ColourDepth depth) {
    std::string out(black_background(depth));
    const int right = placement.column + placement.columns;
    for (int row = 0; row < terminal.rows; ++row) {
        if (placement.empty() || row < placement.row || row >= placement.row + placement.rows) {
            term::append_cursor_to(out, row, 0);
            out += ERASE_LINE;
            continue;
        }
        if (placement.column > 0) {
            term::append_cursor_to(out, row, 0);
            out += term::ESC;
            out += '[';
            term::append_number(out, placement.column);
            out += 'X';
        }
        if (right < terminal.columns) {
            term::append_cursor_to(out, row, right);
            out += ERASE_TO_LINE_END;
        }
    }
    out += RESET;
    return out;
}

void present_screen(Host& host) {
    if (!modes_applied()) return;
    const pc::Screen screen = pc::capture_screen();
    if (!screen.graphics) return;
    const term::Terminal terminal = terminal_geometry(host);
    const std::string frame =
        host.presentation.protocol == Protocol::blocks
            ? term::blocks_frame(screen, terminal, term::place_picture(terminal, term::Surface::cells),
                                 host.presentation.glyphs, host.presentation.depth)
            : pixel_frame(host, screen, terminal);
    if (write_all(host.tty, term::synchronized(frame), &modes_applied())) host.drawn_on = terminal;
}

}  // namespace host
