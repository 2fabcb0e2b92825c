// The random generator of the C standard's portable example, the one every
// implementation of the runtime uses, so a seed gives the same draws on
// each of them.
#pragma once

#include <cstdint>

namespace pc {

// The state after one more draw.
constexpr std::uint32_t next_rand_state(std::uint32_t state) { return state * 1103515245u + 12345u; }

// The draw, 0 to 32767, that a state gives.
constexpr int rand_draw(std::uint32_t state) { return static_cast<int>((state / 65536u) % 32768u); }

}  // namespace pc
