#include "graphics_session.h"

#include "detection.h"
#include "presentation_choice.h"
#include "signals.h"
#include "terminal_modes.h"
#include "tty_device.h"
#include "wrappers.h"

namespace host {

namespace {

constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h", ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
constexpr std::string_view CURSOR_HIDDEN = "\x1b[?25l", CURSOR_SHOWN = "\x1b[?25h";
constexpr std::string_view KITTY_KEYBOARD_PUSH = "\x1b[>1u", KITTY_KEYBOARD_POP = "\x1b[<u";
constexpr std::string_view KITTY_DELETE_ALL_IMAGES = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Writes `enter` once `leave`, the bytes that undo it, is armed for the
// restore.
void set_screen_modes(int tty, std::string_view enter, std::string_view leave) {
    if (arm_leaving(leave)) write_all(tty, enter);
}

}  // namespace

ScreenModes screen_modes(const term::Presentation& presentation, bool kitty_keyboard) {
    ScreenModes modes;
    modes.screen += ALTERNATE_SCREEN_ON;
    modes.screen += CURSOR_HIDDEN;
    if (kitty_keyboard) modes.keyboard += KITTY_KEYBOARD_PUSH;

    // A frame cut off (by a signal, or by the Esc that ends the program) is
    // closed before anything else.
    modes.leave += term::close_cut_frame(presentation);
    if (presentation.protocol == term::Protocol::kitty)
        modes.leave += presentation.through_tmux ? term::tmux_passthrough(KITTY_DELETE_ALL_IMAGES) : std::string(KITTY_DELETE_ALL_IMAGES);
    if (kitty_keyboard) modes.leave += KITTY_KEYBOARD_POP;
    modes.leave += CURSOR_SHOWN;
    modes.leave += ALTERNATE_SCREEN_OFF;
    return modes;
}

void enter_graphics(GraphicsSession& session, int tty, const TerminalFacts& facts, pc::AdapterKind adapter,
                    KeyInput& input) {
    session.graphics = true;
    if (tty < 0) return;
    wait_until_foreground(tty);
    if (session.detected) {
        SignalBlock block;
        if (enter_raw_mode(tty)) set_screen_modes(tty, session.modes.screen + session.modes.keyboard, session.modes.leave);
        return;
    }
    {
        // Until the answers are in, only the screen modes are on (and go on
        // again after a stop meanwhile).
        session.modes = screen_modes({}, false);
        SignalBlock block;
        if (!enter_raw_mode(tty)) return;
        set_screen_modes(tty, session.modes.screen, session.modes.leave);
        send_detection_queries(tty, facts.tmux, input);
        session.detected = true;
    }
    session.terminal = collect_detection_replies(tty, input);
    session.presentation = choose_presentation(session.terminal, facts, adapter);
    session.modes = screen_modes(session.presentation, session.terminal.own.kitty_keyboard);
    SignalBlock block;
    set_screen_modes(tty, session.modes.keyboard, session.modes.leave);
}

void leave_graphics(GraphicsSession& session) {
    session.graphics = false;
    SignalBlock block;
    restore_terminal_now();
}

void resume_graphics(const GraphicsSession& session, int tty) {
    if (!session.graphics || tty < 0) return;
    if (modes_applied()) {
        reassert_raw_mode();
        return;
    }
    wait_until_foreground(tty);
    SignalBlock block;
    if (enter_raw_mode(tty)) set_screen_modes(tty, session.modes.screen + session.modes.keyboard, session.modes.leave);
}

}  // namespace host
