/*
 * Folds a zero-prefixed pair of console reads into one key code.
 */
#include "getkey.h"

#include "runtime.h"

std::uint16_t getkey() {
    const int c = pc::getch();
    if (c != 0) return static_cast<std::uint16_t>(c);
    return static_cast<std::uint16_t>(pc::getch() | pc::EXTENDED_KEY);
}
