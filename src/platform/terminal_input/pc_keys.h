// Key codes as the PC console delivered them: a character 1-255, or
// 0x100 | scan code for a key that came as 0 followed by its scan code.
#pragma once

#include <cstdint>

namespace term {

inline constexpr std::uint16_t esc_key = 27;
inline constexpr std::uint16_t extended_key = 0x100;  // flag of the 0, scan code keys
inline constexpr std::uint16_t ctrl_at_key = extended_key | 0x03;  // Ctrl+@, NUL

// PC keys that give no character, in the order of their scan code table.
enum class pc_key : std::uint8_t {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    home, up, page_up, left, begin, right, end, down, page_down, insert, del,
    back_tab,
};

struct modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The key code of a PC key held with these modifiers. With several held, Alt
// wins over Ctrl and Ctrl over Shift, the order in which the PC BIOS tests
// them; Shift with a cursor key gives the plain key.
std::uint16_t function_key_code(pc_key key, modifiers held);

// The key code of a character key: a Unicode code point typed with these
// modifiers. Never 0. Control characters are the PC's Ctrl keys (NUL is
// Ctrl+@), Alt+letter, digit and punctuation give the PC's Alt scan codes
// (shifted punctuation as on a US keyboard: Alt+! is Alt+1), Ctrl+letter
// gives 1-26 and Ctrl+[ gives 27 as on the PC. Where the PC had no code for a
// combination the modifier is dropped; characters past ASCII give their
// code page 437 code.
std::uint16_t text_key_code(char32_t character, modifiers held);

}  // namespace term
