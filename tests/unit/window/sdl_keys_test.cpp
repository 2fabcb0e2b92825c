// Keys as SDL reports them become the PC's key codes; F11 and Alt+Enter are
// the window's.
#include "sdl_keys.h"

#include <gtest/gtest.h>

#include "pc_keys.h"

namespace {

// One key press as SDL describes it and the code pc_key_code must give for it, 0 when the press
// gives no key.
struct KeyCase {
    SDL_Keycode sym;
    std::uint16_t mod;
    std::uint16_t code;
};

constexpr std::uint16_t NONE = KMOD_NONE;

// Characters keep their own code; the extended keys are 0x100 plus the PC scan code, so F1 (0x3B)
// gives 0x13B and Alt+A (0x1E) gives 0x11E. Ctrl with a letter or bracket keeps the low five bits:
// 'c' is 99, which leaves 3, and '[' is 91, which leaves 27. Shift and Caps Lock cancel each other
// on letters.
constexpr KeyCase KEY_CASES[] = {
    {SDLK_a, NONE, 'a'},
    {SDLK_a, KMOD_LSHIFT, 'A'},
    {SDLK_a, KMOD_CAPS, 'A'},
    {SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
    {SDLK_1, KMOD_LSHIFT, '!'},
    {SDLK_SLASH, KMOD_LSHIFT, '?'},
    {SDLK_SPACE, NONE, ' '},
    {SDLK_c, KMOD_LCTRL, 3},                 // Ctrl+C: another saying, not an interrupt
    {SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, 3},
    {SDLK_LEFTBRACKET, KMOD_RCTRL, 27},      // Ctrl+[ is Esc on the PC
    {SDLK_a, KMOD_LALT, 0x11E},
    {SDLK_1, KMOD_LALT | KMOD_LSHIFT, 0x178},
    {0xE9, NONE, 0x82},                      // é, in code page 437
    {SDLK_ESCAPE, NONE, 27},
    {SDLK_ESCAPE, KMOD_LALT, 0x101},
    {SDLK_RETURN, NONE, 13},
    {SDLK_KP_ENTER, NONE, 13},
    {SDLK_RETURN, KMOD_LCTRL, 10},
    {SDLK_BACKSPACE, NONE, 8},
    {SDLK_TAB, KMOD_LSHIFT, 0x10F},
    {SDLK_F1, NONE, 0x13B},
    {SDLK_F1, KMOD_LALT, 0x168},
    {SDLK_F11, KMOD_LSHIFT, 0x187},
    {SDLK_F12, NONE, 0x186},
    {SDLK_UP, NONE, 0x148},
    {SDLK_DELETE, NONE, 0x153},
    {SDLK_KP_1, NONE, 0x14F},                // End, without Num Lock
    {SDLK_KP_1, KMOD_NUM, '1'},
    {SDLK_KP_5, NONE, 0x14C},
    {SDLK_KP_PERIOD, KMOD_NUM, '.'},
    {SDLK_KP_PLUS, NONE, '+'},
    {SDLK_F13, NONE, pc::UNKNOWN_KEY},       // keys the PC lacks are still keys
    {SDLK_AUDIONEXT, NONE, pc::UNKNOWN_KEY},
    {SDLK_APPLICATION, NONE, pc::UNKNOWN_KEY},
    {SDLK_UNKNOWN, NONE, pc::UNKNOWN_KEY},
    {SDLK_LSHIFT, KMOD_LSHIFT, 0},           // a modifier or lock alone gives nothing
    {SDLK_RCTRL, KMOD_RCTRL, 0},
    {SDLK_CAPSLOCK, NONE, 0},
    {SDLK_NUMLOCKCLEAR, KMOD_NUM, 0},
};

TEST(SdlKeys, GiveThePcKeyCodes) {
    for (const KeyCase& c : KEY_CASES) {
        // Zeroed first, so only the symbol and the modifiers can decide the result; the scancode
        // field stays 0.
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(window::pc_key_code(key), c.code) << "sym 0x" << std::hex << c.sym << " mod 0x" << c.mod;
    }
}

struct WindowKeyCase {
    SDL_Keycode sym;
    std::uint16_t mod;
    bool toggles;
};

// Num Lock does not stop a toggle, and either Alt works with either Enter. Shift or Ctrl held as
// well leaves the key to the program: Shift+F11 toggles nothing here and is 0x187 in KEY_CASES.
constexpr WindowKeyCase WINDOW_KEY_CASES[] = {
    {SDLK_F11, NONE, true},
    {SDLK_F11, KMOD_NUM, true},
    {SDLK_RETURN, KMOD_LALT, true},
    {SDLK_KP_ENTER, KMOD_RALT, true},
    {SDLK_F11, KMOD_LSHIFT, false},
    {SDLK_RETURN, NONE, false},
    {SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, false},
    {SDLK_F10, NONE, false},
};

TEST(SdlKeys, F11AndAltEnterAreTheWindows) {
    for (const WindowKeyCase& c : WINDOW_KEY_CASES) {
        SDL_Keysym key{};
        key.sym = c.sym;
        key.mod = c.mod;
        EXPECT_EQ(window::toggles_full_screen(key), c.toggles) << "sym 0x" << std::hex << c.sym << " mod 0x" << c.mod;
    }
}

}  // namespace
