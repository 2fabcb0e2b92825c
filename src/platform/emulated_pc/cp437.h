// The PC's character set, code page 437, seen from the Unicode text a
// terminal sends: a typed character becomes the byte a PC would have given.
#pragma once

#include <cstdint>

namespace pc {

// What a character the code page lacks becomes: '?'.
inline constexpr std::uint8_t CP437_MISSING = 0x3F;

// The code page 437 code of a Unicode character, or CP437_MISSING. ASCII maps
// to itself; the glyphs the code page shows for 0x01-0x1F and 0x7F (smileys,
// arrows, ¶, §, ⌂) map to those codes, except ← (0x1B), which would be Esc.
std::uint8_t cp437_code(char32_t character);

}  // namespace pc
