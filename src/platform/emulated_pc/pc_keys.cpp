/*
 * Turns a key and the modifiers held with it into one 16-bit code: a character, or EXTENDED_KEY
 * plus a scan code. Keys that give no character are looked up in a table by their PcKey.
 * Characters go through text_key_code, which settles NUL, Esc and everything past ASCII first,
 * then hands the rest to the helper for the strongest modifier held. No state is kept between
 * calls.
 */
#include "pc_keys.h"

#include <array>
#include <cstddef>

#include "cp437.h"

namespace pc {
namespace {

struct ScanCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

// Indexed by PcKey.
constexpr std::array<ScanCodes, 24> FUNCTION_KEY_SCANS = {{
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69},  // F2
    {0x3D, 0x56, 0x60, 0x6A},  // F3
    {0x3E, 0x57, 0x61, 0x6B},  // F4
    {0x3F, 0x58, 0x62, 0x6C},  // F5
    {0x40, 0x59, 0x63, 0x6D},  // F6
    {0x41, 0x5A, 0x64, 0x6E},  // F7
    {0x42, 0x5B, 0x65, 0x6F},  // F8
    {0x43, 0x5C, 0x66, 0x70},  // F9
    {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},  // F11
    {0x86, 0x88, 0x8A, 0x8C},  // F12
    {0x47, 0x47, 0x77, 0x97},  // Home
    {0x48, 0x48, 0x8D, 0x98},  // Up
    {0x49, 0x49, 0x84, 0x99},  // PgUp
    {0x4B, 0x4B, 0x73, 0x9B},  // Left
    {0x4C, 0x4C, 0x8F, 0x4C},  // keypad 5: no Alt code of its own
    {0x4D, 0x4D, 0x74, 0x9D},  // Right
    {0x4F, 0x4F, 0x75, 0x9F},  // End
    {0x50, 0x50, 0x91, 0xA0},  // Down
    {0x51, 0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x52, 0x92, 0xA2},  // Ins
    {0x53, 0x53, 0x93, 0xA3},  // Del
    {0x0F, 0x0F, 0x94, 0xA5},  // Shift+Tab; with Ctrl or Alt: Ctrl+Tab, Alt+Tab
}};
// Lookups use the enum's value as the index with no bounds check, so a key added to PcKey needs
// its row at the same position. This catches a missing row as long as back_tab stays last, but not
// two rows swapped.
static_assert(FUNCTION_KEY_SCANS.size() == static_cast<std::size_t>(PcKey::back_tab) + 1);

// Scan codes of the letter keys, a to z.
constexpr std::array<std::uint8_t, 26> LETTER_SCANS = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Keys of the top rows and the punctuation keys of a US keyboard: the
// character, its shifted character and the scan code Alt gives them.
struct SymbolKey {
    char plain, shifted;
    std::uint8_t alt_scan;
};

constexpr std::array<SymbolKey, 21> SYMBOL_KEYS = {{
    {'1', '!', 0x78}, {'2', '@', 0x79}, {'3', '#', 0x7A}, {'4', '$', 0x7B},
    {'5', '%', 0x7C}, {'6', '^', 0x7D}, {'7', '&', 0x7E}, {'8', '*', 0x7F},
    {'9', '(', 0x80}, {'0', ')', 0x81}, {'-', '_', 0x82}, {'=', '+', 0x83},
    {'[', '{', 0x1A}, {']', '}', 0x1B}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {',', '<', 0x33}, {'.', '>', 0x34},
    {'/', '?', 0x35},
}};

constexpr char32_t BACKSPACE = 0x08;
constexpr char32_t TAB = 0x09;
constexpr char32_t LINE_FEED = 0x0A;
constexpr char32_t ENTER = 0x0D;
constexpr char32_t ESCAPE = 0x1B;
constexpr char32_t DEL = 0x7F;

constexpr std::uint8_t ALT_ESC_SCAN = 0x01;
constexpr std::uint8_t ALT_BACKSPACE_SCAN = 0x0E;
constexpr std::uint8_t ALT_ENTER_SCAN = 0x1C;
constexpr std::uint8_t ALT_TAB_SCAN = 0xA5;
constexpr std::uint8_t CTRL_TAB_SCAN = 0x94;
constexpr std::uint8_t SHIFT_TAB_SCAN = 0x0F;

// The flag lies above the scan code's eight bits, so both survive: F1's 0x3B becomes 0x13B.
constexpr std::uint16_t extended(std::uint8_t scan) { return EXTENDED_KEY | scan; }

constexpr bool is_lower(char32_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_upper(char32_t c) { return c >= 'A' && c <= 'Z'; }

// The letter a control character is Ctrl+ of (1 = a), 0 for none.
constexpr char32_t letter_of_control(char32_t c) {
    return c >= 0x01 && c <= 0x1A ? U'a' + (c - 1) : 0;
}

std::uint16_t alt_code(char32_t c) {
    if (c == BACKSPACE || c == DEL) return extended(ALT_BACKSPACE_SCAN);
    if (c == TAB) return extended(ALT_TAB_SCAN);
    if (c == ENTER) return extended(ALT_ENTER_SCAN);
    // With Alt held, a control character counts as its letter: 0x03 becomes 'c', whose entry at
    // index 2 gives scan code 0x2E.
    if (char32_t letter = letter_of_control(c)) c = letter;
    if (is_upper(c)) c += U'a' - U'A';
    if (is_lower(c)) return extended(LETTER_SCANS[c - U'a']);
    for (const SymbolKey& key : SYMBOL_KEYS)
        if (c == static_cast<char32_t>(key.plain) || c == static_cast<char32_t>(key.shifted))
            return extended(key.alt_scan);
    // Reached by the space and the control codes 0x1C to 0x1F, which stand in neither table.
    return static_cast<std::uint16_t>(c);
}

std::uint16_t ctrl_code(char32_t c) {
    if (is_upper(c)) c += U'a' - U'A';
    if (is_lower(c)) return static_cast<std::uint16_t>(c - U'a' + 1);
    switch (c) {
        // 2, 6 and - share their keys with @, ^ and _ on a US keyboard, so each pair gives one
        // code whether or not Shift took part.
        case U' ': case U'@': case U'2': return CTRL_AT_KEY;
        case U'[': return 0x1B;
        case U'\\': return 0x1C;
        case U']': return 0x1D;
        case U'^': case U'6': return 0x1E;
        case U'_': case U'-': return 0x1F;
        case ENTER: return static_cast<std::uint16_t>(LINE_FEED);
        case TAB: return extended(CTRL_TAB_SCAN);
        case BACKSPACE: return static_cast<std::uint16_t>(DEL);
        default: return static_cast<std::uint16_t>(c);
    }
}

std::uint16_t shift_code(char32_t c) {
    if (is_lower(c)) return static_cast<std::uint16_t>(c - (U'a' - U'A'));
    if (c == TAB) return extended(SHIFT_TAB_SCAN);
    return static_cast<std::uint16_t>(c);
}

}  // namespace

std::uint16_t function_key_code(PcKey key, Modifiers held) {
    const ScanCodes& scans = FUNCTION_KEY_SCANS[static_cast<std::size_t>(key)];
    if (held.alt) return extended(scans.alt);
    if (held.ctrl) return extended(scans.ctrl);
    if (held.shift) return extended(scans.shift);
    return extended(scans.plain);
}

std::uint16_t text_key_code(char32_t character, Modifiers held) {
    // A code of 0 would look like the first half of an extended key, so NUL becomes CTRL_AT_KEY,
    // which console_chars delivers as 0 and then 3.
    if (character == 0) return CTRL_AT_KEY;
    if (character == ESCAPE) return held.alt ? extended(ALT_ESC_SCAN) : ESC_KEY;
    // The helpers below know ASCII only, so modifiers are ignored from here up: Alt with é gives
    // the same code as é alone.
    if (character >= 0x80) return cp437_code(character);
    if (held.alt) return alt_code(character);
    if (held.ctrl) return ctrl_code(character);
    if (held.shift) return shift_code(character);
    return static_cast<std::uint16_t>(character);
}

}  // namespace pc
