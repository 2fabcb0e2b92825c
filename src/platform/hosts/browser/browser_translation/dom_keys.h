// Keys as a web page hears them (the `key` of a keyboard event: a character,
// or a name such as "ArrowUp" or "F1") turned into the key codes the PC
// console gave for the same keys.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc_keys.h"

namespace browser {

// The key code of a key with these modifiers held, or 0 for a key that gave
// the PC program nothing (a modifier alone, a dead key, an unknown name).
// `key` is UTF-8: one character, or a key name.
std::uint16_t dom_key_code(std::string_view key, pc::Modifiers held);

}  // namespace browser
