// Reads one keystroke from the console.
#pragma once

#include <cstdint>

// The key code of the next keystroke: its character, 1 to 255, or for an
// extended key 0x100 plus its scan code. Blocks until a key is there.
std::uint16_t getkey();
