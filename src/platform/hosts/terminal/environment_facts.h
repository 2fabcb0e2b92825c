// What the terminal says about itself in the environment it gives the
// program (TERM, COLORTERM, TMUX, STY, NO_COLOR) and the user's locale.
#pragma once

#include "adapter_choice.h"

namespace host {

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes characters in
// UTF-8, as the terminal then expects: the codeset of that locale, or where
// it is not installed, what its name says.
bool locale_is_utf8();

TerminalFacts read_terminal_facts();

}  // namespace host
