// The generator the program is specified to use, written out independently
// so tests can tell which saying and colour a clock gives.
#pragma once

#include <cstdint>

struct reference_rand {
    std::uint32_t next;
    explicit reference_rand(std::int32_t time) : next(static_cast<std::uint32_t>(time) & 0xFFFF) {}
    int operator()() {
        next = next * 1103515245u + 12345u;
        return static_cast<int>((next / 65536u) % 32768u);
    }
};

// The first clock, from 0 up, whose first saying is this index.
inline std::int32_t clock_showing_first(int index) {
    for (std::int32_t t = 0; t < 65536; ++t)
        if (reference_rand(t)() % 95 == index) return t;
    return -1;
}
