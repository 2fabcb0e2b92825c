// Adler-32, the zlib format's checksum, taken a block at a time: a block's
// own sums, once made, append it any number of times in a few steps, and
// zero bytes add nothing to them, so long runs of zeros and repeated rows
// cost next to nothing.
#pragma once

#include <cstdint>
#include <span>

namespace term {

inline constexpr std::uint32_t ADLER_MODULUS = 65521;

// A block of bytes as Adler-32 sees it: its length and the two sums a
// checksum started from zero would hold after it.
struct AdlerBlock {
    std::uint64_t length = 0;
    std::uint32_t sum = 0;       // of the bytes, mod ADLER_MODULUS
    std::uint32_t weighted = 0;  // of each byte times the bytes from it to the end, mod ADLER_MODULUS
};

AdlerBlock adler_block(std::span<const std::uint8_t> bytes);

struct Adler32 {
    std::uint32_t s1 = 1;
    std::uint32_t s2 = 0;
    std::uint32_t value() const { return s2 << 16 | s1; }
};

// `block` appended `times` times over.
void append(Adler32& adler, const AdlerBlock& block, std::uint64_t times = 1);

}  // namespace term
