// Decodes the bytes a terminal sends into the key codes a PC console would
// have delivered, and the replies to queries the program sent. Bytes go in as
// they arrive, in pieces of any size; events come out in order.
//
// - A byte outside a sequence is a key of its own: 0x01-0x7F as itself, NUL
//   as Ctrl+@ (0x103); bytes 0x80-0xFF that are not valid UTF-8 as themselves.
// - A UTF-8 character is one key: its code page 437 code, '?' if it has none.
// - ESC + byte is Alt+byte: the PC's Alt codes for letters, digits,
//   punctuation, Tab, Enter and Backspace, the byte itself otherwise (never
//   27); ESC before a byte from 0x80 is dropped. ESC + a key sequence is
//   Alt+that key. The first ESC of ESC ESC is Esc (27) unless a key sequence
//   follows the second, so ESC ESC before a silence is two Escs.
// - Control sequences (ESC [, ESC O, ESC [ [) become keys, replies or nothing
//   (see sequence_keys.h): a key sequence no PC key matches is UNKNOWN_KEY;
//   reports and the bracketed paste markers are dropped whole.
// - DCS (ESC P), OSC (ESC ]) and APC (ESC _) strings are replies. They end at
//   ST (ESC \ or 0x9C; a 0x9C that continues a UTF-8 character inside the
//   string does not end it), an OSC also at BEL. ESC followed by anything but
//   \ cuts the string off: it is dropped and that ESC starts afresh.
// - A byte that cannot continue a sequence (a control byte, DEL, ESC, a byte
//   from 0x80) cuts it off: the sequence is dropped, except that ESC plus an
//   introducer alone ([ O P ] _) is Alt+that character, and the byte is then
//   decoded afresh.
// - A sequence longer than its bound (MAX_CONTROL_LENGTH, MAX_STRING_LENGTH)
//   stops being stored; its further bytes are still swallowed up to its
//   natural end (final byte, terminator, cutting byte, silence) and it is then
//   dropped, so hostile input neither grows memory nor leaks keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace term {

inline constexpr std::size_t MAX_CONTROL_LENGTH = 64;    // ESC [ ... and ESC O ...
inline constexpr std::size_t MAX_STRING_LENGTH = 4096;   // ESC P, ESC ], ESC _ ... ST

struct InputEvent {
    enum class Kind : std::uint8_t { key, reply };
    Kind type = Kind::key;
    std::uint16_t key = 0;  // Kind::key: never 0
    std::string reply;      // Kind::reply: the whole sequence, ESC to terminator

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct InputDecoder {
    enum class Stage : std::uint8_t {
        ground, utf8, escape, control, ss3, linux_function_key, string, string_escape,
    };
    Stage at = Stage::ground;
    std::string pending;             // the unfinished sequence from its ESC, or UTF-8 bytes
    bool overflowed = false;         // pending reached its bound and holds only the start
    bool escape_first = false;       // an ESC came before pending's ESC
    std::uint8_t utf8_remaining = 0; // continuation bytes still due (character, or inside a string)
};

// Decodes the bytes, appending complete events to out.
void decode_input(InputDecoder& decoder, std::span<const std::uint8_t> bytes, std::vector<InputEvent>& out);

// True while bytes wait for the rest of a sequence; the host then waits for a short silence.
bool input_pending(const InputDecoder& decoder);

// After a silence: a lone ESC is Esc (27), ESC ESC two Escs, ESC + introducer
// is Alt+that character, incomplete UTF-8 comes out byte by byte, any other
// unfinished sequence is dropped; an ESC after an unfinished string's
// content, with no \ after it, is Esc. The decoder is then idle.
void expire_input(InputDecoder& decoder, std::vector<InputEvent>& out);

}  // namespace term
