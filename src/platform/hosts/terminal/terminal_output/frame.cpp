#include "frame.h"

#include <string_view>

#include "escape.h"
#include "sixel.h"
#include "wrappers.h"

namespace term {

namespace {

constexpr std::string_view ERASE_LINE = "\x1b[2K", ERASE_TO_LINE_END = "\x1b[K", RESET = "\x1b[0m";
// Two kitty image ids, alternating, so the new frame replaces the old one.
constexpr int KITTY_FIRST_ID = 1, KITTY_SECOND_ID = 2;

// The images have a black background, so the cells around them are made
// black too, also on the Hercules card, whose blocks would use the
// terminal's own background.
std::string_view black_background(ColourDepth depth) {
    switch (depth) {
    case ColourDepth::direct: return "\x1b[0;48;2;0;0;0m";
    case ColourDepth::xterm256: return "\x1b[0;48;5;16m";
    case ColourDepth::ansi16:
    case ColourDepth::monochrome: break;
    }
    return "\x1b[0;40m";
}

std::string pixel_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                        FrameHistory& history) {
    const Placement placement = place_picture(terminal, Surface::pixels);
    std::string image;
    if (presentation.protocol == Protocol::kitty) {
        KittyImages& ids = history.kitty_images;
        ids.previous = ids.shown;
        ids.shown = ids.shown == KITTY_FIRST_ID ? KITTY_SECOND_ID : KITTY_FIRST_ID;
        image = kitty_frame(screen, placement, ids);
    } else {
        image = sixel_frame(screen, placement);
    }
    // An image does not cover the cells it only touches; they are made black
    // once, when the terminal's shape is new.
    const bool new_shape = terminal != history.drawn_on;
    std::string frame = black_around(terminal, new_shape ? Placement{} : placement, presentation.depth);
    frame += presentation.through_tmux ? tmux_passthrough(image) : image;
    return frame;
}

}  // namespace

std::string black_around(const Terminal& terminal, const Placement& placement, ColourDepth depth) {
    std::string out(black_background(depth));
    const int right = placement.column + placement.cells.columns;
    for (int row = 0; row < terminal.size.rows; ++row) {
        if (placement.empty() || row < placement.row || row >= placement.row + placement.cells.rows) {
            append_cursor_to(out, row, 0);
            out += ERASE_LINE;
            continue;
        }
        if (placement.column > 0) {
            append_cursor_to(out, row, 0);
            out += ESC;
            out += '[';
            append_number(out, placement.column);
            out += 'X';
        }
        if (right < terminal.size.columns) {
            append_cursor_to(out, row, right);
            out += ERASE_TO_LINE_END;
        }
    }
    out += RESET;
    return out;
}

std::string compose_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history) {
    const std::string frame =
        presentation.protocol == Protocol::blocks
            ? blocks_frame(screen, terminal, place_picture(terminal, Surface::cells), presentation.glyphs, presentation.depth)
            : pixel_frame(screen, terminal, presentation, history);
    return synchronized(frame);
}

}  // namespace term
