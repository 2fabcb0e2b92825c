// The generator the program is specified to use, written out independently
// so tests can tell which saying and colour a clock gives (due_screens.h).
#pragma once

#include <cstdint>

struct ReferenceRand {
    std::uint32_t next;
    explicit ReferenceRand(std::int32_t time) : next(static_cast<std::uint32_t>(time) & 0xFFFF) {}
    int operator()() {
        next = next * 1103515245u + 12345u;
        return static_cast<int>((next / 65536u) % 32768u);
    }
};
