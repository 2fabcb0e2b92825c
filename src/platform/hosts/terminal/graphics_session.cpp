/*
 * Puts the terminal into graphics modes and takes it out again. The first entry turns on the
 * screen modes, queries the terminal and chooses a presentation from the replies. The session
 * keeps that result, so later entries and resumes send the stored modes without asking again;
 * leaving does not discard it.
 */
#include "graphics_session.h"

#include "detection.h"
#include "presentation_choice.h"
#include "signals.h"
#include "terminal_modes.h"
#include "tty_device.h"

namespace host {

namespace {

// Writes `enter` once `leave`, the bytes that undo it, is armed for the
// restore.
void set_screen_modes(int tty, std::string_view enter, std::string_view leave) {
    if (arm_leaving(leave)) write_all(tty, enter);
}

}  // namespace

void enter_graphics(GraphicsSession& session, int tty, const TerminalFacts& facts, pc::AdapterKind adapter,
                    KeyInput& input) {
    // Set ahead of the early returns, so resume_graphics can still try to enter if raw mode is
    // refused here.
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
        session.modes = term::screen_modes({}, false);
        SignalBlock block;
        if (!enter_raw_mode(tty)) return;
        set_screen_modes(tty, session.modes.screen, session.modes.leave);
        send_detection_queries(tty, multiplexer_of(facts), input);
        // Marks the queries as sent, not answered; if enter_raw_mode fails above, this stays false
        // and the next entry detects afresh.
        session.detected = true;
    }
    session.terminal = collect_detection_replies(tty, input);
    session.presentation = choose_presentation(session.terminal, facts, adapter);
    session.modes = term::screen_modes(session.presentation, session.terminal.own.kitty_keyboard);
    SignalBlock block;
    // The screen modes are already on, so only the keyboard's follow, with the leaving bytes
    // recomputed from the replies.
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
