// Key codes as the console hands them to the program, character by
// character.
#pragma once

#include <array>
#include <cstdint>

#include "runtime.h"

namespace pc {

// The console characters of one key, in the order the program reads them.
struct ConsoleChars {
    std::array<std::uint8_t, 2> chars{};
    int count = 0;
};

constexpr ConsoleChars console_chars(std::uint16_t key) {
    if (key & EXTENDED_KEY) return {{0, static_cast<std::uint8_t>(key & 0xFF)}, 2};
    return {{static_cast<std::uint8_t>(key), 0}, 1};
}

}  // namespace pc
