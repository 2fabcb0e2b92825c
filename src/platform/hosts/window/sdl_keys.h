// Keys as SDL reports them (the key symbol of the keyboard layout, and the
// modifiers held) turned into the key codes the PC console gave for the same
// keys. Every key that reaches the window is a key for the program, except
// the window's own two and those that give the PC nothing.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

namespace window {

// The key code of this key, or 0 for one that gave the PC program nothing (a
// modifier or a lock key alone). A key the PC keyboard lacks (F13, media
// keys) gives pc::UNKNOWN_KEY: still a keystroke.
std::uint16_t pc_key_code(const SDL_Keysym& key);

// The keys the window keeps for itself: F11 and Alt+Enter toggle full screen.
bool toggles_full_screen(const SDL_Keysym& key);

}  // namespace window
