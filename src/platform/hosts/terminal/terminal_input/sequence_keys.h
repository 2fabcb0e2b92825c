// The meaning of one complete escape sequence a terminal sends: a key, a
// reply to a query, or a report that means nothing here (it is then
// dropped). A key sequence with no PC counterpart is UNKNOWN_KEY.
#pragma once

#include <cstdint>
#include <string_view>

namespace term {

struct SequenceMeaning {
    enum class Kind : std::uint8_t { nothing, key, reply };
    Kind what = Kind::nothing;
    std::uint16_t key = 0;
};

// A control sequence: body is what follows ESC [, final byte included.
// alt: an ESC came before this one, which adds Alt to a key.
// Keys: the xterm, VT220, rxvt and kitty keyboard forms. Replies: every
// sequence with a private marker (< = > ?), and ... t, ... n, ... c with
// parameters, and ... R except 1;m R, which is F3 with modifiers (the
// cursor position is never asked for). Dropped: sequences with intermediate
// bytes, focus and mouse reports (... I, ... O, ... M), terminal parameter
// reports (... x), kitty key releases and the bracketed paste markers. Every
// other sequence is a key, UNKNOWN_KEY where no PC key matches.
SequenceMeaning csi_meaning(std::string_view body, bool alt);

// ESC O final, with optional modifier digits before the final: body is what
// follows ESC O.
SequenceMeaning ss3_meaning(std::string_view body, bool alt);

// ESC [ [ final: the linux console's F1-F5.
SequenceMeaning linux_function_key_meaning(char final, bool alt);

}  // namespace term
