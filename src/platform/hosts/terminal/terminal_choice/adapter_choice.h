// Which display adapter the emulated PC carries: decided from what the
// terminal says about itself in the environment it gives the program (TERM,
// COLORTERM, TMUX, STY), as environment_facts.h reads it. Nothing is written to
// the terminal for this.
//
// A terminal that shows colour is a VGA; one that does not is a Hercules
// monochrome card:
// - COLORTERM set to anything: colour.
// - TERM unset, empty, "dumb", or a monochrome variant ("-m", "-mono", "mono"
//   in its name, as terminfo names them): monochrome.
// - TERM naming colours ("color", "256", "direct", "truecolor") or of a
//   family of colour terminals (xterm, screen, tmux, rxvt, linux, kitty, ...):
//   colour.
// - Anything else (vt100, vt220, unknown names): monochrome, which every
//   terminal can show.
#pragma once

#include <string>
#include <string_view>

#include "machine.h"

namespace host {

struct TerminalFacts {
    std::string term;       // TERM; empty when unset
    std::string colorterm;  // COLORTERM; empty when unset
    bool tmux = false;      // TMUX is set: the terminal is a tmux pane
    bool screen = false;    // STY is set: the terminal is a GNU screen window
    bool utf8 = true;       // the locale's characters are UTF-8 (see environment_facts.h)
    bool no_colour = false; // NO_COLOR is set and not empty: the user wants no colour
};

bool shows_colour(const TerminalFacts& facts);

pc::AdapterKind adapter_for(const TerminalFacts& facts);

}  // namespace host
