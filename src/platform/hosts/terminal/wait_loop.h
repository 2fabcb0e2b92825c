// The host's wait loop, behind the program's reads of one console character:
// it takes keys from the terminal, signals' news and late replies, expires a
// lone Esc, and each time the program waits with no key left, presents the
// screen first, so typed-ahead keys are taken without drawing frames nobody
// would see. Keys are still read while a frame waits for the terminal.
#pragma once

#include "terminal_host.h"

namespace host {

// The next console character: blocks until a key is there.
int read_console_char(TerminalHost& host);

}  // namespace host
