#include "detection.h"

#include <chrono>
#include <vector>

#include "escape.h"
#include "terminal_caps.h"
#include "terminal_modes.h"
#include "tty_device.h"
#include "wrappers.h"

namespace host {

namespace {

// The device attributes reply is expected up to this long after the
// queries: a slow line (a serial terminal, a remote session) may take that
// long. Until then a started escape sequence waits for the reply's end, and
// at leaving, what the terminal sends is read and dropped until it comes.
constexpr int REPLY_GRACE_MS = 2000;

// tmux takes an APC string (the kitty graphics query) for a pane title, so
// inside tmux that query goes out only through the passthrough.
std::string without_application_strings(std::string queries) {
    constexpr std::string_view START = "\x1b_", END = term::STRING_TERMINATOR;
    for (std::size_t at = queries.find(START); at != std::string::npos; at = queries.find(START, at)) {
        const std::size_t end = queries.find(END, at);
        queries.erase(at, end == std::string::npos ? std::string::npos : end + END.size() - at);
    }
    return queries;
}

}  // namespace

void send_detection_queries(int tty, bool tmux, KeyInput& input) {
    std::string queries = term::detection_query();
    if (tmux) queries = term::tmux_passthrough(queries) + without_application_strings(queries);
    input.attributes_due = tmux ? 2 : 1;
    expect_device_attributes(REPLY_GRACE_MS);
    write_all(tty, queries);
}

DetectedTerminal collect_detection_replies(int tty, KeyInput& input) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(DETECTION_WAIT_MS);
    std::vector<term::TerminalReply> own, outer;
    int attributes_seen = 0;
    while (attributes_seen < input.attributes_due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        act_on_terminal_end(input, wait_for_input(tty, input, static_cast<int>(left)));
        for (term::TerminalReply& reply : input.replies) {
            const bool attributes = term::is_device_attributes(reply);
            if (attributes_seen < input.attributes_due) (attributes_seen == 0 ? own : outer).push_back(std::move(reply));
            if (attributes) ++attributes_seen;
        }
        input.replies.clear();
    }
    input.attributes_due -= attributes_seen;
    if (input.attributes_due == 0) device_attributes_received();
    return {term::fold_replies(own), term::fold_replies(outer), attributes_seen >= 2};
}

}  // namespace host
