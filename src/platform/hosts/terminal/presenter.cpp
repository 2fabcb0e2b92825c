#include "presenter.h"

#include <new>

#include "presentation_choice.h"
#include "screen.h"
#include "terminal_caps.h"
#include "terminal_modes.h"
#include "terminal_shape.h"
#include "tty_device.h"

namespace host {

namespace {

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

void present_screen(int tty, const DetectedTerminal& detected, const term::Presentation& presentation, FrameState& frames,
                    KeyInput& input) {
    if (!modes_applied()) return;
    const CellGrid grid = terminal_size(tty);
    const term::Terminal terminal =
        terminal_shape({grid.columns, grid.rows}, {grid.pixel_width, grid.pixel_height}, detected);
    std::string frame;
    bool ask = false;
    try {
        // A sixel image that grows the screen is read from the card's planes
        // as they are, where it has them; the presentation is then as chosen
        // (only blocks may give way to text).
        const bool from_planes = presentation.protocol == term::Protocol::sixel && pc::capture_planes(frames.planes) &&
                                 term::frame_from_planes(frames.planes, terminal, presentation);
        if (!from_planes) {
            pc::capture_screen(frames.screen);
            if (!frames.screen.graphics) return;
        }
        const term::Presentation shown =
            from_planes ? presentation : presentation_for_frame(presentation, frames.screen, terminal);
        ask = shown.protocol == term::Protocol::sixel && frames.last_shape != term::Terminal{} &&
              terminal != frames.last_shape;
        frame = from_planes ? term::compose_frame(frames.planes, terminal, shown, frames.history, frames.scratch)
                            : term::compose_frame(frames.screen, terminal, shown, frames.history, frames.scratch);
        if (ask) frame += term::DEVICE_ATTRIBUTES_QUERY;
    } catch (const std::bad_alloc&) {
        // No memory for this frame: the terminal keeps the last one, and the
        // next is drawn whole.
        frames.history.drawn_on = {};
        return;
    }
    // Due before the write, which may read the reply meanwhile.
    if (ask) expect_attributes_reply(input);
    if (write_frame(tty, frame, input) == 0) {
        frames.history.drawn_on = frames.last_shape = terminal;
        // Frames drawn before the answer may have been read with this one.
        if (ask) frames.again_when_answered = true;
    } else {
        frames.history.cut = true;
        if (ask) count_off_attributes_reply(input);
    }
}

}  // namespace host
