// Key codes as the console hands them to the program: a character 1 to 255,
// or EXTENDED_KEY plus a scan code, which the console delivers as 0 and then
// the scan code.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr std::uint16_t ESC_KEY = 27;
inline constexpr std::uint16_t EXTENDED_KEY = 0x100;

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
