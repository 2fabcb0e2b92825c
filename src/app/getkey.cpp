/*
 * Folds the console's two-read extended keys into one 16-bit code: 0 then 0x3B gives 0x13B.
 */
#include "getkey.h"

#include "runtime.h"

namespace {

constexpr std::uint16_t EXTENDED_KEY = 0x100;

}  // namespace

std::uint16_t getkey() {
    const int c = pc::getch();
    if (c != 0) return static_cast<std::uint16_t>(c);
    return static_cast<std::uint16_t>(pc::getch() | EXTENDED_KEY);
}
