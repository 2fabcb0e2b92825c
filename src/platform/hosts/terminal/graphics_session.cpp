#include "graphics_session.h"

#include "detection.h"
#include "signals.h"
#include "terminal_modes.h"
#include "wrappers.h"

namespace host {

namespace {

constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h", ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
constexpr std::string_view CURSOR_HIDDEN = "\x1b[?25l", CURSOR_SHOWN = "\x1b[?25h";
constexpr std::string_view KITTY_KEYBOARD_PUSH = "\x1b[>1u", KITTY_KEYBOARD_POP = "\x1b[<u";
// A frame cut off by a signal may have left a string or synchronized
// output open, and colours set: all are closed before anything else.
constexpr std::string_view CLOSE_CUT_FRAME = "\x1b\\\x1b[?2026l\x1b[0m";
constexpr std::string_view KITTY_DELETE_ALL_IMAGES = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace

ScreenModes screen_modes(const Presentation& presentation, bool kitty_keyboard) {
    ScreenModes modes;
    modes.enter += ALTERNATE_SCREEN_ON;
    modes.enter += CURSOR_HIDDEN;
    if (kitty_keyboard) modes.enter += KITTY_KEYBOARD_PUSH;

    modes.leave += CLOSE_CUT_FRAME;
    if (presentation.protocol == Protocol::kitty)
        modes.leave += presentation.through_tmux ? term::tmux_passthrough(KITTY_DELETE_ALL_IMAGES) : std::string(KITTY_DELETE_ALL_IMAGES);
    if (kitty_keyboard) modes.leave += KITTY_KEYBOARD_POP;
    modes.leave += CURSOR_SHOWN;
    modes.leave += ALTERNATE_SCREEN_OFF;
    return modes;
}

void enter_graphics(Host& host) {
    host.graphics = true;
    host.frame_stale = true;
    host.drawn_on = {};
    if (host.tty < 0) return;
    wait_until_foreground(host.tty);
    const bool first_time = !host.detected;
    {
        SignalBlock block;
        if (!enter_raw_mode(host.tty)) return;
        if (first_time) send_detection_queries(host);
    }
    if (first_time) {
        collect_detection_replies(host);
        host.presentation = choose_presentation(host.terminal, host.facts, host.adapter);
        ScreenModes modes = screen_modes(host.presentation, host.terminal.own.kitty_keyboard);
        host.enter_modes = std::move(modes.enter);
        host.leave_modes = std::move(modes.leave);
    }
    SignalBlock block;
    set_screen_modes(host.enter_modes, host.leave_modes);
}

void leave_graphics(Host& host) {
    host.graphics = false;
    SignalBlock block;
    restore_terminal_now();
}

void resume_graphics(Host& host) {
    host.frame_stale = true;
    host.drawn_on = {};
    if (!host.graphics || host.tty < 0) return;
    if (modes_applied()) {
        reassert_raw_mode();
        return;
    }
    wait_until_foreground(host.tty);
    SignalBlock block;
    if (enter_raw_mode(host.tty)) set_screen_modes(host.enter_modes, host.leave_modes);
}

}  // namespace host
