// Bytes from the terminal, read as they come and decoded into the console's
// characters and the terminal's replies to queries, and the count of replies
// still due.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "input_decoder.h"
#include "reply_parser.h"

namespace host {

struct KeyInput {
    term::InputDecoder decoder;
    std::deque<std::uint8_t> chars;             // console characters not yet taken
    std::vector<term::TerminalReply> replies;  // replies not yet looked at, in order
    int attributes_due = 0;                     // device attributes replies still expected
};

enum class InputWait {
    data,          // bytes were read
    silence,       // the time passed with nothing
    signal,        // a signal was noted
    hang_up,       // the terminal went away
    end_of_input,  // the terminal reports the end of its input
};

// Waits for bytes from the terminal or a noted signal, at most `timeout_ms`
// (-1: no limit; 0: only what is there now), and decodes what was read. The
// wait costs no processor time.
InputWait wait_for_input(int tty, KeyInput& input, int timeout_ms);

// The terminal's end: a hang-up ends the process as SIGHUP would (the
// terminal restored as far as it still can be); the end of input is taken as
// Esc, so the program ends by its own way out.
void act_on_terminal_end(KeyInput& input, InputWait got);

// After a silence: whatever the decoder held (a lone ESC) comes out.
void expire_pending(KeyInput& input);


}  // namespace host
