/*
 * Finds the multiplexer around the program and builds the detection bytes to send there, with the
 * number of device attributes replies to wait for. outer_reply_possible then tells from the pane's
 * own answers whether waiting for a further one makes sense.
 */
#include "multiplexer.h"

#include "escape.h"
#include "wrappers.h"

namespace host {

Multiplexer multiplexer_of(const TerminalFacts& facts) {
    if (facts.screen) return Multiplexer::screen;
    if (facts.tmux) return Multiplexer::tmux;
    if (facts.term.starts_with("screen")) return Multiplexer::screen;
    return Multiplexer::none;
}

std::string without_application_strings(std::string_view queries) {
    constexpr std::string_view START = "\x1b_", END = term::STRING_TERMINATOR;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = queries.find(START); at != std::string_view::npos; at = queries.find(START, from)) {
        out += queries.substr(from, at - from);
        // The search starts again behind the terminator. A string without one swallows the rest:
        // `from` becomes the full length and nothing more is copied.
        const std::size_t end = queries.find(END, at);
        from = end == std::string_view::npos ? queries.size() : end + END.size();
    }
    if (from < queries.size()) out += queries.substr(from);
    return out;
}

DetectionQueries detection_queries_for(Multiplexer multiplexer) {
    const std::string queries = term::detection_query();
    switch (multiplexer) {
    case Multiplexer::screen: return {without_application_strings(queries), 1};
    // Both copies still ask for device attributes, hence two replies due.
    case Multiplexer::tmux: return {term::tmux_passthrough(queries) + without_application_strings(queries), 2};
    case Multiplexer::none: break;
    }
    return {queries, 1};
}

bool outer_reply_possible(const term::TerminalCaps& own) { return own.name.starts_with("tmux"); }

}  // namespace host
