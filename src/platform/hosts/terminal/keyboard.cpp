#include "keyboard.h"

#include "detection.h"
#include "graphics_session.h"
#include "pc_keys.h"
#include "presenter.h"
#include "signals.h"

namespace host {

namespace {

void take_signal_news(Host& host) {
    if (take_continue()) resume_graphics(host);
    if (take_resize()) host.frame_stale = true;
}

void take_input(Host& host, InputWait got) {
    act_on_terminal_end(host.input, got);
    note_late_replies(host);
}

}  // namespace

int read_console_char(Host& host) {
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
        if (host.frame_stale) {
            host.frame_stale = false;
            present_screen(host);
            continue;
        }
        take_input(host, wait_for_input(host.tty, host.input, -1));
    }
    const int c = host.input.chars.front();
    host.input.chars.pop_front();
    host.frame_stale = true;
    return c;
}

}  // namespace host
