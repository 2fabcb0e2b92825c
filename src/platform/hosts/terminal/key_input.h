// Bytes from the terminal, read as they come and decoded into the console's
// characters and the terminal's replies to queries, and the count of replies
// still due.
//
// The characters waiting are bounded: while the queue is nearly full the
// terminal is not read, so what is typed meanwhile waits in the kernel and
// then in the terminal, whatever arrives; nothing is dropped and the order
// stays. A hang-up and signals are still watched for meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "input_decoder.h"
#include "reply_parser.h"

namespace host {

// A lone ESC counts as the Esc key after this much silence (without the
// kitty keyboard protocol, which sends Esc as a sequence of its own).
inline constexpr int ESC_SILENCE_MS = 30;

// A device attributes reply is expected up to this long after its query: a
// slow line (a serial terminal, a remote session) may take that long. Until
// then a started escape sequence waits for the reply's end, and at leaving,
// what the terminal sends is read and dropped until it comes.
inline constexpr int REPLY_GRACE_MS = 2000;

// The terminal is read in pieces of this many bytes, each making at most as
// many keys (two console characters each, at most).
inline constexpr std::size_t READ_SIZE = 1024;
// At most about this many console characters wait to be taken: the terminal
// is read only while a whole piece fits. Thousands of keys typed ahead are
// taken in one go; the queue stays a few kilobytes.
inline constexpr std::size_t CHAR_QUEUE_LIMIT = 4096;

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
    writable,      // the terminal takes output again
};

// Whether the terminal is read now: a whole piece fits in the queue.
bool reads_input(const KeyInput& input);

// Waits for bytes from the terminal or a noted signal (and, with
// `or_writable`, for room to write), at most `timeout_ms` (-1: no limit; 0:
// only what is there now), and decodes what was read. The wait costs no
// processor time.
InputWait wait_for_input(int tty, KeyInput& input, int timeout_ms, bool or_writable = false);

// The terminal's end: a hang-up ends the process as SIGHUP would (the
// terminal restored as far as it still can be); the end of input is taken as
// Esc, so the program ends by its own way out.
void act_on_terminal_end(KeyInput& input, InputWait got);

// After a silence: whatever the decoder held (a lone ESC) comes out.
void expire_pending(KeyInput& input);

// How long a started sequence waits for its rest before it is taken as it
// stands: ESC_SILENCE_MS; while a device attributes reply is still due, until
// it no longer is, as the pieces of a late reply may come far apart.
int sequence_wait_ms();

// A started sequence will be taken as it stands within ESC_SILENCE_MS.
bool sequence_ends_soon(const KeyInput& input);

// A device attributes query about to go out later in the run: its reply is
// due from now on (and is awaited as the detection's is).
void expect_attributes_reply(KeyInput& input);

// One device attributes reply no longer due: it came, or its query did not
// go out after all. Done once none is due any more.
void count_off_attributes_reply(KeyInput& input);

// Counts device attributes replies among input.replies that came after the
// detection, dropping them all.
void note_late_replies(KeyInput& input);

// One look at the terminal, as wait_for_input, that also takes what it found:
// a sequence left waiting through its whole silence comes out, the terminal's
// end is acted on and late replies are counted. A wait with no limit lasts
// only a started sequence's silence.
InputWait take_input(int tty, KeyInput& input, int timeout_ms, bool or_writable = false);

}  // namespace host
