#include "detection.h"

#include <sys/ioctl.h>
#include <time.h>

#include <chrono>
#include <vector>

#include "terminal_caps.h"
#include "terminal_modes.h"
#include "tty_device.h"

namespace host {

namespace {

// tmux drops a passthrough that comes in the same read as the switch to the
// alternate screen, so inside tmux the queries wait, this long at most, until
// tmux has taken the screen modes.
constexpr int SWITCH_TAKEN_WAIT_MS = 100;

void wait_until_taken(int tty, int limit_ms) {
    const timespec step{0, 1'000'000};
    for (int waited = 0; waited < limit_ms; ++waited) {
        int queued = 0;
        if (ioctl(tty, TIOCOUTQ, &queued) != 0 || queued == 0) return;
        nanosleep(&step, nullptr);
    }
}

}  // namespace

void send_detection_queries(int tty, Multiplexer multiplexer, KeyInput& input) {
    const DetectionQueries queries = detection_queries_for(multiplexer);
    if (multiplexer == Multiplexer::tmux) wait_until_taken(tty, SWITCH_TAKEN_WAIT_MS);
    input.attributes_due = queries.attributes_due;
    expect_device_attributes(REPLY_GRACE_MS);
    write_all(tty, queries.bytes);
}

DetectedTerminal collect_detection_replies(int tty, KeyInput& input) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(DETECTION_WAIT_MS);
    std::vector<term::TerminalReply> own, outer;
    int attributes_due = input.attributes_due, attributes_seen = 0;
    while (attributes_seen < attributes_due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        act_on_terminal_end(input, wait_for_input(tty, input, static_cast<int>(left)));
        for (term::TerminalReply& reply : input.replies) {
            if (attributes_seen >= attributes_due) break;
            const bool attributes = term::is_device_attributes(reply);
            (attributes_seen == 0 ? own : outer).push_back(std::move(reply));
            // The pane's own answers in: no reply from outside is due when
            // they are not tmux's.
            if (attributes && ++attributes_seen == 1 && !outer_reply_possible(term::fold_replies(own))) attributes_due = 1;
        }
        input.replies.clear();
    }
    // Nor when none came within the wait: tmux passes nothing on without
    // `allow-passthrough`, and the terminal outside answers at once.
    if (attributes_seen == 1) attributes_due = 1;
    input.attributes_due = attributes_due - attributes_seen;
    if (input.attributes_due == 0) device_attributes_received();
    return {term::fold_replies(own), term::fold_replies(outer), attributes_seen >= 2};
}

}  // namespace host
