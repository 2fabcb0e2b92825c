#include "wait_loop.h"

#include "key_codes.h"
#include "signals.h"
#include "terminal_modes.h"

namespace host {

namespace {

// Between keys typed ahead, the terminal is looked at this often: a look
// for every key would cost more than the key.
constexpr std::chrono::milliseconds LOOK_INTERVAL{1};
// Reading the clock for every such key would cost about as much again as
// the rest of the key: it is read every few keys, which take far less than
// the interval.
constexpr int KEYS_PER_CLOCK_READ = 8;

// A continue puts the modes back; it, a resize and the answer a frame asked
// for call for a new frame.
void take_signal_news(TerminalHost& host) {
    if (take_continue()) {
        host.frames.stale = true;
        host.frames.history.drawn_on = {};
        resume_graphics(host.session, host.tty);
    }
    if (take_resize()) host.frames.stale = true;
    // The terminal has read the frame that asked for an answer.
    if (host.frames.again_when_answered && host.input.attributes_due == 0) {
        host.frames.again_when_answered = false;
        host.frames.stale = true;
    }
}

// Keys are read raw however the card shows, so Esc is a key even while it
// stays in text mode; the restore at the end gives the user's modes back.
// With graphics on, the session keeps the modes (and takes them back after
// a stop).
void read_keys_raw(const TerminalHost& host) {
    if (host.session.graphics || modes_applied()) return;
    wait_until_foreground(host.tty);
    SignalBlock block;
    enter_raw_mode(host.tty);
}

}  // namespace

int read_console_char(TerminalHost& host) {
    if (host.tty < 0) return pc::ESC_KEY;
    KeyInput& input = host.input;
    // Keys typed ahead are served one by one, with a look at the terminal
    // every millisecond, so a hang-up ends the program at once, not after
    // them all.
    if (!input.chars.empty() && ++host.keys_since_clock >= KEYS_PER_CLOCK_READ) {
        host.keys_since_clock = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - host.last_look >= LOOK_INTERVAL) {
            host.last_look = now;
            take_input(host.tty, input, 0);
        }
    }
    while (input.chars.empty()) {
        // The look at the terminal may use up a signal's wake-up, so the
        // signal's news are taken after it, before any wait.
        take_input(host.tty, input, 0);
        take_signal_news(host);
        if (!input.chars.empty()) break;
        // A lone ESC is given its silence before a frame is drawn; a
        // sequence waiting for a late reply's end does not hold it up.
        if (host.frames.stale && !sequence_ends_soon(input)) {
            host.frames.stale = false;
            present_screen(host.tty, host.session.terminal, host.session.presentation, host.frames, input);
            continue;
        }
        read_keys_raw(host);
        take_input(host.tty, input, -1);
    }
    const int c = input.chars.front();
    input.chars.pop_front();
    host.frames.stale = true;
    return c;
}

}  // namespace host
