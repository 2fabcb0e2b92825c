#include "wait_loop.h"

#include "detection.h"
#include "key_codes.h"
#include "signals.h"

namespace host {

namespace {

// A continue puts the modes back; both it and a resize call for a new frame.
void take_signal_news(TerminalHost& host) {
    if (take_continue()) {
        host.frames.stale = true;
        host.frames.history.drawn_on = {};
        resume_graphics(host.session, host.tty);
    }
    if (take_resize()) host.frames.stale = true;
}

void take_input(TerminalHost& host, InputWait got) {
    act_on_terminal_end(host.input, got);
    note_late_replies(host.input);
}

}  // namespace

int read_console_char(TerminalHost& host) {
    if (host.tty < 0) return pc::ESC_KEY;
    // Keys typed ahead are served one by one, each after a look at the
    // terminal, so a hang-up ends the program at once, not after them all.
    if (!host.input.chars.empty()) take_input(host, wait_for_input(host.tty, host.input, 0));
    while (host.input.chars.empty()) {
        // The look at the terminal may use up a signal's wake-up, so the
        // signal's news are taken after it, before any wait.
        take_input(host, wait_for_input(host.tty, host.input, 0));
        take_signal_news(host);
        if (!host.input.chars.empty()) break;
        if (term::input_pending(host.input.decoder)) {
            const InputWait got = wait_for_input(host.tty, host.input, ESC_SILENCE_MS);
            if (got == InputWait::silence) expire_pending(host.input);
            take_input(host, got);
            continue;
        }
        if (host.frames.stale) {
            host.frames.stale = false;
            present_screen(host.tty, host.session.terminal, host.session.presentation, host.frames);
            continue;
        }
        take_input(host, wait_for_input(host.tty, host.input, -1));
    }
    const int c = host.input.chars.front();
    host.input.chars.pop_front();
    host.frames.stale = true;
    return c;
}

}  // namespace host
