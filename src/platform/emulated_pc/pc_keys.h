// The PC key codes (see key_codes.h) of the keys a terminal sends.
#pragma once

#include <cstdint>

#include "key_codes.h"

namespace pc {

inline constexpr std::uint16_t CTRL_AT_KEY = EXTENDED_KEY | 0x03;  // Ctrl+@, NUL

// A key the terminal sends that has no PC counterpart (F13 and beyond, media
// keys, modifiers the PC lacks, a number no table knows): still a
// keystroke, so it gets a code of its own. No key of the PC keyboard has
// scan code 0xFF, the byte the keyboard sends only to report a fault, so the
// code stands for no particular key and never for Esc.
inline constexpr std::uint16_t UNKNOWN_KEY = EXTENDED_KEY | 0xFF;

// PC keys that give no character, in the order of their scan code table.
enum class PcKey : std::uint8_t {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    home, up, page_up, left, begin, right, end, down, page_down, insert, del,
    back_tab,
};

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The key code of a PC key held with these modifiers. With several held, Alt
// wins over Ctrl and Ctrl over Shift, the order in which the PC BIOS tests
// them; Shift with a cursor key gives the plain key.
std::uint16_t function_key_code(PcKey key, Modifiers held);

// The key code of a character key: a Unicode code point typed with these
// modifiers. Never 0. Control characters are the PC's Ctrl keys (NUL is
// Ctrl+@), Alt+letter, digit and punctuation give the PC's Alt scan codes
// (shifted punctuation as on a US keyboard: Alt+! is Alt+1), Ctrl+letter
// gives 1-26 and Ctrl+[ gives 27 as on the PC. Where the PC had no code for a
// combination the modifier is dropped; characters past ASCII give their
// code page 437 code.
std::uint16_t text_key_code(char32_t character, Modifiers held);

}  // namespace pc
