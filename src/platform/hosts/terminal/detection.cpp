#include "detection.h"

#include <chrono>
#include <vector>

#include "terminal_caps.h"
#include "terminal_modes.h"
#include "tty_device.h"
#include "wrappers.h"

namespace host {

namespace {

// At leaving, late answers are still read up to this long after the queries.
constexpr int REPLY_GRACE_MS = 500;

// tmux takes an APC string (the kitty graphics query) for a pane title, so
// inside tmux that query goes out only through the passthrough.
std::string without_application_strings(std::string queries) {
    constexpr std::string_view START = "\x1b_", END = "\x1b\\";
    for (std::size_t at = queries.find(START); at != std::string::npos; at = queries.find(START, at)) {
        const std::size_t end = queries.find(END, at);
        queries.erase(at, end == std::string::npos ? std::string::npos : end + END.size() - at);
    }
    return queries;
}

bool is_device_attributes(const term::TerminalReply& reply) {
    return std::holds_alternative<term::DeviceAttributes>(reply);
}

}  // namespace

void send_detection_queries(Host& host) {
    const bool tmux = host.facts.tmux;
    std::string queries = term::detection_query();
    if (tmux) queries = term::tmux_passthrough(queries) + without_application_strings(queries);
    host.attributes_due = tmux ? 2 : 1;
    host.detected = true;
    expect_device_attributes(REPLY_GRACE_MS);
    write_all(host.tty, queries);
}

void collect_detection_replies(Host& host) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(DETECTION_WAIT_MS);
    std::vector<term::TerminalReply> own, outer;
    int attributes_seen = 0;
    while (attributes_seen < host.attributes_due) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0) break;
        act_on_terminal_end(host.input, wait_for_input(host.tty, host.input, static_cast<int>(left)));
        for (term::TerminalReply& reply : host.input.replies) {
            const bool attributes = is_device_attributes(reply);
            if (attributes_seen < host.attributes_due) (attributes_seen == 0 ? own : outer).push_back(std::move(reply));
            if (attributes) ++attributes_seen;
        }
        host.input.replies.clear();
    }
    host.attributes_due -= attributes_seen;
    if (host.attributes_due == 0) device_attributes_received();
    host.terminal.own = term::fold_replies(own);
    host.terminal.outer = term::fold_replies(outer);
    host.terminal.outer_answered = attributes_seen >= 2;
}

void note_late_replies(Host& host) {
    for (const term::TerminalReply& reply : host.input.replies)
        if (host.attributes_due > 0 && is_device_attributes(reply) && --host.attributes_due == 0) device_attributes_received();
    host.input.replies.clear();
}

}  // namespace host
