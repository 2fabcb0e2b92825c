// Keys as a web page hears them (the `key` of a keyboard event: a character,
// or a name such as "ArrowUp" or "F1") turned into the key codes the PC
// console gave for the same keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc_keys.h"

namespace browser {

// The key code of a key with these modifiers held, or 0 for a key that gives
// the PC program nothing (a modifier alone, a dead key, text that is neither
// one character nor a key name). A key the PC keyboard lacks (F13, a media
// key, ContextMenu, Pause, PrintScreen, ScrollLock) is still a keystroke and
// gives pc::UNKNOWN_KEY. `key` is UTF-8: one character, or a key name.
std::uint16_t dom_key_code(std::string_view key, pc::Modifiers held);

}  // namespace browser
