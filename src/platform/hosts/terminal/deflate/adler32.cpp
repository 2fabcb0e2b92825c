#include "adler32.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace term {

namespace {

// Short enough that the weighted sum of one piece (at most 255 times the
// square of its length) stays inside 64 bits.
constexpr std::size_t PIECE = std::size_t{1} << 20;

// Eight bytes at once, in 16-bit lanes (the even bytes, then the odd): their
// sum, and the sum of each times its place in the eight (0 to 7), each
// gathered into the top lane by one multiplication with no carries between
// lanes.
struct EightSums {
    std::uint64_t sum;
    std::uint64_t by_place;
};

EightSums eight_sums(std::uint64_t eight) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t LANES = 0x00FF00FF00FF00FF, ONES = 0x0001000100010001;
    constexpr std::uint64_t EVEN_PLACES = 0x0000000200040006, ODD_PLACES = 0x0001000300050007;
    const std::uint64_t even = eight & LANES, odd = eight >> 8 & LANES;
    return {(even + odd) * ONES >> 48, (even * EVEN_PLACES >> 48) + (odd * ODD_PLACES >> 48)};
}

AdlerBlock piece_block(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    std::uint64_t sum = 0, weighted = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, bytes.data() + i, sizeof eight);
        if (eight == 0) continue;
        // Byte i + j weighs n - i - j.
        const EightSums sums = eight_sums(eight);
        sum += sums.sum;
        weighted += (n - i) * sums.sum - sums.by_place;
    }
    for (; i < n; ++i) {
        sum += bytes[i];
        weighted += (n - i) * bytes[i];
    }
    return {n, static_cast<std::uint32_t>(sum % ADLER_MODULUS), static_cast<std::uint32_t>(weighted % ADLER_MODULUS)};
}

// `back` after `front`, as one block.
AdlerBlock joined(const AdlerBlock& front, const AdlerBlock& back) {
    const std::uint64_t carried = back.length % ADLER_MODULUS * front.sum % ADLER_MODULUS;
    return {front.length + back.length, static_cast<std::uint32_t>((front.sum + back.sum) % ADLER_MODULUS),
            static_cast<std::uint32_t>((front.weighted + carried + back.weighted) % ADLER_MODULUS)};
}

}  // namespace

AdlerBlock adler_block(std::span<const std::uint8_t> bytes) {
    AdlerBlock block;
    for (std::size_t at = 0; at < bytes.size(); at += PIECE)
        block = joined(block, piece_block(bytes.subspan(at, std::min(PIECE, bytes.size() - at))));
    return block;
}

// After j copies s1 has grown by j sums, so the k copies add to s2 k times
// (length * s1 + weighted) and length * sum for each of the k (k - 1) / 2
// pairs of copies.
void append(Adler32& adler, const AdlerBlock& block, std::uint64_t times) {
    const std::uint64_t m = ADLER_MODULUS;
    const std::uint64_t k = times % m, n = block.length % m;
    const std::uint64_t pairs = (times % 2 == 0 ? times / 2 % m * ((times - 1) % m) : (times - 1) / 2 % m * k) % m;
    const std::uint64_t s2 = adler.s2 + k * (n * adler.s1 % m + block.weighted) % m + n * block.sum % m * pairs % m;
    adler.s2 = static_cast<std::uint32_t>(s2 % m);
    adler.s1 = static_cast<std::uint32_t>((adler.s1 + k * block.sum) % m);
}

}  // namespace term
