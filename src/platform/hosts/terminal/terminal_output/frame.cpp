#include "frame.h"

#include <string_view>

#include "escape.h"
#include "sixel.h"
#include "wrappers.h"

namespace term {

namespace {

constexpr std::string_view ERASE_LINE = "\x1b[2K", RESET = "\x1b[0m";
// Two kitty image ids, alternating, so the new frame replaces the old one.
constexpr int KITTY_FIRST_ID = 1, KITTY_SECOND_ID = 2;

// Erases every cell in the colours set.
void append_erase_all(std::string& out, const Terminal& terminal) {
    for (int row = 0; row < terminal.size.rows; ++row) {
        append_cursor_to(out, row, 0);
        out += ERASE_LINE;
    }
}

// The image with what goes before and after it.
std::string around_image(const std::string& image, const Terminal& terminal, const Presentation& presentation,
                         const FrameHistory& history) {
    // Every pixel frame covers the last one by itself: a kitty image replaces
    // the last by id, and a sixel image paints every pixel of its declared
    // size, black first and its ink over it (see sixel.h), so its data reach
    // the bottom right corner even in a terminal that paints an image only
    // as far as its data reach, and no pixel is left in a terminal's own
    // background; it is sent on black cells all the same. So nothing is
    // erased under the picture. The cells around it, and those it only touches, are
    // made black once, when the terminal's shape is new (the first frame,
    // after a resize or a change of screen); they are black even without
    // colour, and on the Hercules card, as the images' own background.
    std::string frame(black_background(presentation.depth));
    if (terminal != history.drawn_on) append_erase_all(frame, terminal);
    frame += image;
    frame += RESET;
    return frame;
}

Placement sixel_placement(const Terminal& terminal, const Presentation& presentation, int screen_width) {
    return place_picture(terminal, Surface::pixels, presentation.largest_image, screen_width);
}

std::string pixel_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                        FrameHistory& history, EncoderScratch& scratch) {
    if (presentation.protocol == Protocol::sixel)
        return around_image(sixel_frame(screen, sixel_placement(terminal, presentation, screen.width), scratch),
                            terminal, presentation, history);
    KittyImages& ids = history.kitty_images;
    ids.previous = ids.shown;
    ids.shown = ids.shown == KITTY_FIRST_ID ? KITTY_SECOND_ID : KITTY_FIRST_ID;
    const Placement placement = place_picture(terminal, Surface::padded_pixels, {}, screen.width);
    return around_image(kitty_frame(screen, placement, ids, scratch), terminal, presentation, history);
}

// The frame inside its envelope.
std::string frame_content(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history, EncoderScratch& scratch) {
    // Characters without colour come in the terminal's own colours.
    const ColourDepth depth = presentation.colourless ? ColourDepth::monochrome : presentation.depth;
    switch (presentation.protocol) {
        case Protocol::blocks: {
            const Placement cells = place_picture(terminal, Surface::cells);
            return blocks_frame(screen, terminal, cells, presentation.glyphs, depth, scratch);
        }
        case Protocol::text: return text_frame(screen, terminal, depth);
        case Protocol::kitty:
        case Protocol::sixel: break;
    }
    if (!presentation.colourless) return pixel_frame(screen, terminal, presentation, history, scratch);
    scratch.grey = screen;
    scratch.grey.palette = without_colour(screen.palette);
    return pixel_frame(scratch.grey, terminal, presentation, history, scratch);
}

// The frame in synchronized output, after what closes a cut one.
std::string enveloped(const std::string& content, const Presentation& presentation, FrameHistory& history) {
    std::string frame = synchronized(content);
    if (!history.cut) return frame;
    history.cut = false;
    return close_cut_frame(presentation) + frame;
}

}  // namespace

std::string close_cut_frame(const Presentation& presentation) {
    std::string out(STRING_TERMINATOR);
    if (presentation.protocol == Protocol::kitty) {
        out += STRING_TERMINATOR;
        out += kitty_end_of_cut_image();
    }
    out += END_SYNCHRONIZED;
    out += RESET;
    return out;
}

std::string compose_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history) {
    // Lives for this call only, so this form allocates its working memory afresh for every frame.
    EncoderScratch scratch;
    return compose_frame(screen, terminal, presentation, history, scratch);
}

std::string compose_frame(const pc::Screen& screen, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history, EncoderScratch& scratch) {
    return enveloped(frame_content(screen, terminal, presentation, history, scratch), presentation, history);
}

bool frame_from_planes(const pc::Planes& planes, const Terminal& terminal, const Presentation& presentation) {
    return presentation.protocol == Protocol::sixel &&
           sixel_grows(sixel_placement(terminal, presentation, planes.width), planes.width, planes.height);
}

std::string compose_frame(const pc::Planes& planes, const Terminal& terminal, const Presentation& presentation,
                          FrameHistory& history, EncoderScratch& scratch) {
    const Placement placement = sixel_placement(terminal, presentation, planes.width);
    std::string image;
    if (presentation.colourless) {
        scratch.grey_planes = planes;
        scratch.grey_planes.palette = without_colour(planes.palette);
        image = sixel_frame(scratch.grey_planes, placement, scratch);
    } else {
        image = sixel_frame(planes, placement, scratch);
    }
    return enveloped(around_image(image, terminal, presentation, history), presentation, history);
}

}  // namespace term
