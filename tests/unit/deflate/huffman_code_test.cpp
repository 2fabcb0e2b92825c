/*
 * Tests the two steps of making a Huffman code: lengths from symbol counts, then code bits from
 * lengths. Lengths under a limit are judged by what any usable code must satisfy, not by exact
 * values; exact lengths and codes are compared only in the two small examples at the end.
 */
#include "huffman_code.h"

#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace term::deflate {
namespace {

struct LengthsCase {
    const char* name;
    std::vector<std::uint32_t> counts;
    int limit;
};

void PrintTo(const LengthsCase& c, std::ostream* os) { *os << c.name; }

// Fibonacci counts give the deepest Huffman tree: 30 symbols would need 29 bits and 19 would need
// 18, so the limits of 15 and 7 have to bind.
std::vector<std::uint32_t> fibonacci(std::size_t n) {
    std::vector<std::uint32_t> out{1, 1};
    while (out.size() < n) out.push_back(out[out.size() - 1] + out[out.size() - 2]);
    out.resize(n);
    return out;
}

class Lengths : public testing::TestWithParam<LengthsCase> {};

// Every symbol seen has a length within the limit, the unseen none (but
// where two are needed), and the code is complete: the lengths' Kraft sum
// is exactly one, as inflaters want.
TEST_P(Lengths, GiveACompleteCodeWithinTheLimit) {
    const LengthsCase& c = GetParam();
    std::vector<std::uint8_t> lengths(c.counts.size());
    huffman_lengths(c.counts, c.limit, lengths);
    const std::size_t seen = static_cast<std::size_t>(std::count_if(c.counts.begin(), c.counts.end(), [](auto n) { return n > 0; }));
    std::uint64_t kraft = 0;
    std::size_t coded = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_LE(lengths[i], c.limit) << i;
        if (c.counts[i] > 0) {
            EXPECT_GT(lengths[i], 0) << i;
        }
        if (lengths[i] > 0) {
            // The Kraft sum is scaled by two to the limit to stay in whole numbers: at limit 15, a
            // length of 2 adds 2^13, a quarter of the full sum.
            kraft += std::uint64_t{1} << (c.limit - lengths[i]);
            ++coded;
        }
    }
    EXPECT_EQ(kraft, std::uint64_t{1} << c.limit);
    // With no symbol or one seen, two codes are still expected, as one code alone could not fill
    // the sum.
    EXPECT_EQ(coded, std::max<std::size_t>(seen, 2));
}

INSTANTIATE_TEST_SUITE_P(Counts, Lengths, testing::Values(
    LengthsCase{"NoneSeen", std::vector<std::uint32_t>(30, 0), 15},
    LengthsCase{"OneSeen", {0, 0, 9, 0}, 15},
    LengthsCase{"LastOfTwoSeen", {0, 5}, 15},
    LengthsCase{"AllAlike", std::vector<std::uint32_t>(286, 3), 15},
    LengthsCase{"FibonacciPastFifteen", fibonacci(30), 15},
    LengthsCase{"FibonacciPastSeven", fibonacci(19), 7},
    LengthsCase{"FibonacciAmongUnseen", [] {
        std::vector<std::uint32_t> counts(286, 0);
        const std::vector<std::uint32_t> f = fibonacci(40);
        // The last index is 39 * 7 = 273, within the 286 counts.
        for (std::size_t i = 0; i < f.size(); ++i) counts[i * 7] = f[i];
        return counts;
    }(), 15}));

TEST(Lengths, AreHuffmansWhereTheLimitDoesNotBind) {
    std::vector<std::uint8_t> lengths(5);
    // 1 and 2 join to 3, that and 4 to 7, that and 8 to 15, so the lengths are 3, 3, 2 and 1, with
    // none for the unseen symbol.
    huffman_lengths(std::vector<std::uint32_t>{8, 4, 0, 2, 1}, 15, lengths);
    EXPECT_EQ(lengths, (std::vector<std::uint8_t>{1, 2, 0, 3, 3}));
}

// The example of RFC 1951, 3.2.2, each code as sent: its last bit first.
TEST(CanonicalCodes, FollowTheLengthsInSymbolOrder) {
    const std::vector<std::uint8_t> lengths{3, 3, 3, 3, 3, 2, 4, 4};
    std::vector<Bits> codes(lengths.size());
    canonical_codes(lengths, codes);
    // Written first bit first. The one short code is 00; the next length starts at 00 plus one,
    // doubled: 010. `reversed` then turns 011 into 110 for comparison.
    const std::vector<std::uint32_t> expected{0b010, 0b011, 0b100, 0b101, 0b110, 0b00, 0b1110, 0b1111};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].count, lengths[i]) << i;
        EXPECT_EQ(codes[i].value, reversed(expected[i], lengths[i])) << i;
    }
}

}  // namespace
}  // namespace term::deflate
