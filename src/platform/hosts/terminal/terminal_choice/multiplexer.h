// Which terminal multiplexer the program runs in, and what that allows the
// detection to send and to wait for.
//
// GNU screen takes every control string it does not know (the kitty
// graphics query is an APC string) for the window's hardstatus and may hand
// it on as the outer terminal's title, where it stays after the program
// ends; it passes no pixels on. So inside screen, anywhere in the chain of
// terminals, no control string is sent: STY is set by screen and inherited
// by a tmux inside it, TMUX is inherited by a screen inside tmux, so STY
// outweighs TMUX. TERM naming screen says screen too, unless TMUX is set
// (tmux gives its panes TERM=screen by default).
//
// Inside tmux the queries go twice: wrapped in tmux's passthrough for the
// terminal outside, then plain (without the APC string, which tmux would
// take for the pane's title) for tmux itself. tmux answers its own at once;
// what the terminal outside answers, when the passthrough carries anything,
// comes right behind.
#pragma once

#include <string>
#include <string_view>

#include "adapter_choice.h"
#include "terminal_caps.h"

namespace host {

enum class Multiplexer { none, tmux, screen };

Multiplexer multiplexer_of(const TerminalFacts& facts);

// `queries` without its APC strings.
std::string without_application_strings(std::string_view queries);

struct DetectionQueries {
    std::string bytes;
    int attributes_due = 1;  // device attributes replies the queries ask for
};

// The detection queries (terminal_caps.h) as sent inside `multiplexer`.
DetectionQueries detection_queries_for(Multiplexer multiplexer);

// Inside tmux, once the pane's own answers are in: whether a reply from the
// terminal outside may still come. Only a tmux hands on such a reply; a
// terminal that answers under another name is not tmux (TMUX was inherited
// or set by hand), and nothing more comes from it.
bool outer_reply_possible(const term::TerminalCaps& own);

}  // namespace host
