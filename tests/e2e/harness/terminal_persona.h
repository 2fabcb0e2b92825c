// How a chosen terminal answers the queries a program writes: the harness
// reads the program's output through one of these and sends back the replies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

enum class Persona {
    xterm_sixel,       // xterm -ti vt340: sixel in its device attributes, images up to 1000 x 1000
    kitty,             // kitty graphics and the kitty keyboard protocol
    attributes_only,   // answers nothing but the device attributes
    silent,            // answers nothing at all
    tmux,              // a tmux 3.3a pane without passthrough: tmux's own answers, the passthrough dropped
    tmux_passthrough,  // a tmux 3.3a pane with passthrough in xterm -ti vt340: tmux's own answers, then xterm's
};

// A reply given in place of the persona's own to one query.
struct ReplyInstead {
    std::string query;
    std::string reply;
};

// Finds the queries in `output` from `scanned` on, answering each in order;
// `scanned` moves past what was looked at, but not into a sequence that has
// not fully arrived.
std::string answer_queries(Persona persona, std::string_view output, std::size_t& scanned,
                           const std::vector<ReplyInstead>& instead = {});

}  // namespace e2e
