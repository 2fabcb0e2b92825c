/*
 * Maps an SDL key to a PC key code by trying one table after another, the first match deciding:
 * silent keys, control characters, named keys, the keypad, then plain characters. What matches
 * nothing becomes UNKNOWN_KEY. The held modifiers go along to the pc functions that make the code.
 * toggles_full_screen is a separate test: pc_key_code gives F11 and Alt+Enter codes like other
 * keys, so a caller that keeps them for the window has to ask it as well.
 */
#include "sdl_keys.h"

#include <array>
#include <string_view>

#include "pc_keys.h"

namespace window {
namespace {

struct SymbolPcKey {
    SDL_Keycode symbol;
    pc::PcKey key;
};

constexpr std::array<SymbolPcKey, 23> PC_KEYS{{
    {SDLK_F1, pc::PcKey::f1}, {SDLK_F2, pc::PcKey::f2}, {SDLK_F3, pc::PcKey::f3}, {SDLK_F4, pc::PcKey::f4},
    {SDLK_F5, pc::PcKey::f5}, {SDLK_F6, pc::PcKey::f6}, {SDLK_F7, pc::PcKey::f7}, {SDLK_F8, pc::PcKey::f8},
    {SDLK_F9, pc::PcKey::f9}, {SDLK_F10, pc::PcKey::f10}, {SDLK_F11, pc::PcKey::f11}, {SDLK_F12, pc::PcKey::f12},
    {SDLK_HOME, pc::PcKey::home}, {SDLK_UP, pc::PcKey::up}, {SDLK_PAGEUP, pc::PcKey::page_up},
    {SDLK_LEFT, pc::PcKey::left}, {SDLK_CLEAR, pc::PcKey::begin}, {SDLK_RIGHT, pc::PcKey::right},
    {SDLK_END, pc::PcKey::end}, {SDLK_DOWN, pc::PcKey::down}, {SDLK_PAGEDOWN, pc::PcKey::page_down},
    {SDLK_INSERT, pc::PcKey::insert}, {SDLK_DELETE, pc::PcKey::del},
}};

struct SymbolCharacter {
    SDL_Keycode symbol;
    char32_t character;
};

// Keys that type a control character.
constexpr std::array<SymbolCharacter, 6> CONTROL_KEYS{{
    {SDLK_ESCAPE, U'\x1B'}, {SDLK_RETURN, U'\r'}, {SDLK_RETURN2, U'\r'}, {SDLK_KP_ENTER, U'\r'},
    {SDLK_BACKSPACE, U'\b'}, {SDLK_TAB, U'\t'},
}};

// The keypad: with Num Lock its digit or point, without it the PC key printed
// beside it; its operators type the same either way.
struct KeypadKey {
    SDL_Keycode symbol;
    char32_t character;
    pc::PcKey key;
    // False for the operators, whose `key` is only a filler and must not be used.
    bool has_key;
};

constexpr std::array<KeypadKey, 16> KEYPAD_KEYS{{
    {SDLK_KP_0, U'0', pc::PcKey::insert, true}, {SDLK_KP_1, U'1', pc::PcKey::end, true},
    {SDLK_KP_2, U'2', pc::PcKey::down, true}, {SDLK_KP_3, U'3', pc::PcKey::page_down, true},
    {SDLK_KP_4, U'4', pc::PcKey::left, true}, {SDLK_KP_5, U'5', pc::PcKey::begin, true},
    {SDLK_KP_6, U'6', pc::PcKey::right, true}, {SDLK_KP_7, U'7', pc::PcKey::home, true},
    {SDLK_KP_8, U'8', pc::PcKey::up, true}, {SDLK_KP_9, U'9', pc::PcKey::page_up, true},
    {SDLK_KP_PERIOD, U'.', pc::PcKey::del, true}, {SDLK_KP_DIVIDE, U'/', {}, false},
    {SDLK_KP_MULTIPLY, U'*', {}, false}, {SDLK_KP_MINUS, U'-', {}, false}, {SDLK_KP_PLUS, U'+', {}, false},
    {SDLK_KP_EQUALS, U'=', {}, false},
}};

// Keys that give the PC nothing by themselves.
constexpr std::array<SDL_Keycode, 12> SILENT_KEYS{
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT,
    SDLK_LGUI, SDLK_RGUI, SDLK_MODE, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK,
};

// The characters a US keyboard's Shift gives on its punctuation and digits:
// SDL names a key by what it types unshifted.
constexpr std::string_view UNSHIFTED = "`1234567890-=[]\\;',./";
// Paired with UNSHIFTED by position, so both must keep the same length and order: '2' is at index
// 2 there, and index 2 here is '@'.
constexpr std::string_view SHIFTED = "~!@#$%^&*()_+{}|:\"<>?";

// The character a character key types with Shift (and Caps Lock for letters).
char32_t typed_character(SDL_Keycode symbol, bool shift, bool caps) {
    const auto character = static_cast<char32_t>(symbol);
    // Shift and Caps Lock cancel each other: 'a' gives 'A' with either one and 'a' with both. Caps
    // Lock has no effect on the other characters.
    if (character >= U'a' && character <= U'z') return shift != caps ? character - U'a' + U'A' : character;
    // Beyond ASCII the symbol is returned as it is, before the cast to char below could cut it
    // short.
    if (!shift || character > 0x7F) return character;
    const std::size_t at = UNSHIFTED.find(static_cast<char>(character));
    return at == std::string_view::npos ? character : static_cast<char32_t>(SHIFTED[at]);
}

bool is_character_key(SDL_Keycode symbol) {
    // SDL sets the mask bit in symbols made from a scancode, for keys that have no character, such
    // as the arrows. 0x7F is Delete, which PC_KEYS has already served.
    return (symbol & SDLK_SCANCODE_MASK) == 0 && symbol >= 0x20 && symbol != 0x7F;
}

}  // namespace

std::uint16_t pc_key_code(const SDL_Keysym& key) {
    const pc::Modifiers held{.shift = (key.mod & KMOD_SHIFT) != 0,
                             .alt = (key.mod & KMOD_ALT) != 0,
                             .ctrl = (key.mod & KMOD_CTRL) != 0};
    // Has to come before the fall-through at the end: there a Shift pressed alone would give
    // UNKNOWN_KEY and count as a keystroke.
    for (const SDL_Keycode silent : SILENT_KEYS)
        if (key.sym == silent) return 0;
    for (const SymbolCharacter& control : CONTROL_KEYS)
        if (key.sym == control.symbol) return pc::text_key_code(control.character, held);
    for (const SymbolPcKey& named : PC_KEYS)
        if (key.sym == named.symbol) return pc::function_key_code(named.key, held);
    for (const KeypadKey& pad : KEYPAD_KEYS) {
        if (key.sym != pad.symbol) continue;
        const bool num_lock = (key.mod & KMOD_NUM) != 0;
        // Keypad 7 gives '7' with Num Lock and Home without it, while '+' stays '+'. Shift does
        // not swap the two; it is only passed on in `held`.
        return pad.has_key && !num_lock ? pc::function_key_code(pad.key, held)
                                        : pc::text_key_code(pad.character, held);
    }
    if (is_character_key(key.sym)) {
        // Shift is in the character already (with Caps Lock, a capital).
        const char32_t typed = typed_character(key.sym, held.shift, (key.mod & KMOD_CAPS) != 0);
        // Shift+2 has become '@' by now, so Shift is reported as not held and is not applied a
        // second time.
        return pc::text_key_code(typed, {.shift = false, .alt = held.alt, .ctrl = held.ctrl});
    }
    return pc::UNKNOWN_KEY;
}

bool toggles_full_screen(const SDL_Keysym& key) {
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // Caps Lock and Num Lock are not among these, so the shortcuts work with either one on. With
    // Shift, Ctrl or a GUI key held, the key is not the window's.
    const bool others = (key.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_GUI)) != 0;
    if (key.sym == SDLK_F11) return !alt && !others;
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && alt && !others;
}

}  // namespace window
