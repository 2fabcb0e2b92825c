#include "adler32.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace term {
namespace {

uLong zlib_adler(const std::vector<std::uint8_t>& bytes) {
    return adler32(adler32(0L, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size()));
}

// Random bytes with runs of zeros of random lengths between them.
std::vector<std::uint8_t> bytes_with_zero_runs(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> out;
    while (out.size() < size) {
        out.insert(out.end(), random() % 40, 0);
        for (unsigned n = random() % 12; n > 0; --n) out.push_back(static_cast<std::uint8_t>(random()));
    }
    out.resize(size);
    return out;
}

struct AdlerCase {
    const char* name;
    std::vector<std::uint8_t> block;
    std::uint64_t times;
};

void PrintTo(const AdlerCase& c, std::ostream* os) { *os << c.name; }

class AdlerBlocks : public testing::TestWithParam<AdlerCase> {};

// A block appended any number of times gives zlib's checksum of the bytes
// written out that many times, after some other bytes.
TEST_P(AdlerBlocks, AppendedAsZlibSumsThem) {
    const AdlerCase& c = GetParam();
    const std::vector<std::uint8_t> before = bytes_with_zero_runs(1000, 7);
    Adler32 adler;
    append(adler, adler_block(before));
    append(adler, adler_block(c.block), c.times);
    uLong expected = zlib_adler(before);
    // zlib's adler32 starts afresh when given a null pointer, as an empty vector's is.
    for (std::uint64_t i = 0; i < c.times && !c.block.empty(); ++i)
        expected = adler32(expected, c.block.data(), static_cast<uInt>(c.block.size()));
    EXPECT_EQ(adler.value(), expected);
}

INSTANTIATE_TEST_SUITE_P(Blocks, AdlerBlocks, testing::Values(
    AdlerCase{"Empty", {}, 1}, AdlerCase{"OneByte", {0xFF}, 1}, AdlerCase{"NoTimes", {1, 2, 3}, 0},
    AdlerCase{"ZeroRun", std::vector<std::uint8_t>(5000, 0), 3},
    AdlerCase{"AllOnes", std::vector<std::uint8_t>(5555, 0xFF), 1},
    AdlerCase{"ZerosAndBytes", bytes_with_zero_runs(20'000, 1), 1},
    AdlerCase{"OddLengthRepeated", bytes_with_zero_runs(201, 2), 977},
    AdlerCase{"RepeatedPastTheModulus", bytes_with_zero_runs(13, 3), 70'001},
    AdlerCase{"LongerThanAPiece", bytes_with_zero_runs(3'000'017, 4), 1}));

}  // namespace
}  // namespace term
