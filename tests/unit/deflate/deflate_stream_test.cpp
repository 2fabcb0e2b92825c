/*
 * Checks the compressor by having zlib inflate its output and comparing the bytes. One set of
 * cases passes whole buffers to zlib_stream; the other drives DeflateStream by hand: start with
 * the output and the row length, then add_row and repeat_row, then finish. The last two tests
 * cover one object used for several streams, and the size of the output.
 */
#include "deflate_stream.h"

#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace term {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's inflate of `stream`, which must hold exactly `size` bytes, its
// checksum right; empty on any fault.
testing::AssertionResult inflates_to(const Bytes& stream, const Bytes& expected) {
    // The spare byte lets a stream that is one byte too long inflate and then fail the comparison;
    // longer ones fail in zlib for want of room.
    Bytes out(expected.size() + 1);
    uLongf size = out.size();
    const int status = uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    if (status != Z_OK) return testing::AssertionFailure() << "inflate says " << status;
    out.resize(size);
    if (out != expected) return testing::AssertionFailure() << "inflated to other " << size << " bytes";
    return testing::AssertionSuccess();
}

// The same seed gives the same bytes in each run, so a failing case can be repeated.
Bytes random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(random());
    return out;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes every_literal() {
    Bytes out(256);
    std::iota(out.begin(), out.end(), 0);
    return out;
}

// Bytes so skewed that a Huffman code without a limit would be longer than
// 15 bits: byte k comes fib(k) times, in random order.
Bytes fibonacci_bytes() {
    Bytes out;
    std::uint32_t a = 1, b = 1;
    // The counts go 1, 1, 2, 3, 5 and so on, 317,810 bytes in all. The values are multiples of 9
    // up to 225, so no two steps share one.
    for (int k = 0; k < 26; ++k, std::swap(a, b), b += a) out.insert(out.end(), a, static_cast<std::uint8_t>(k * 9));
    std::shuffle(out.begin(), out.end(), std::mt19937(5));
    return out;
}

// A picture's rows, blank and not: each new row a little of the one above.
Bytes picture_rows(std::size_t row_length, int rows, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out, row(row_length, 0);
    // The row is carried from turn to turn, so without a change it comes out again as it was, and
    // a blanked row stays blank until bytes are next set in it.
    for (int y = 0; y < rows; ++y) {
        if (random() % 3 == 0)
            for (unsigned n = random() % 6; n > 0; --n) row[random() % row_length] = static_cast<std::uint8_t>(random());
        if (random() % 7 == 0) std::fill(row.begin(), row.end(), 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

struct StreamCase {
    const char* name;
    Bytes data;
    std::size_t row_length;  // 0: one row
};

// Makes GoogleTest show the case's name instead of dumping its bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class ZlibStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(ZlibStreams, InflateToTheirData) {
    const StreamCase& c = GetParam();
    EXPECT_TRUE(inflates_to(zlib_stream(c.data, c.row_length), c.data));
}

// A match covers 3 to 258 bytes. After a first literal, 260 alike bytes leave a run of 259, one
// over a full match; 261 leave two over, still too few for a match, and 262 leave three, just
// enough. Rows of 32768 put the row above at deflate's greatest distance, and rows of 40,000 put
// it out of reach. Some cases end partway through a row.
INSTANTIATE_TEST_SUITE_P(Data, ZlibStreams, testing::Values(
    StreamCase{"Empty", {}, 0}, StreamCase{"OneByte", {0x2A}, 0}, StreamCase{"OneByteRows", Bytes(9, 7), 1},
    StreamCase{"TwoByteRows", Bytes{1, 2, 1, 2, 1, 2, 1}, 2},
    StreamCase{"RunOf259", Bytes(260, 0), 0}, StreamCase{"RunOf260", Bytes(261, 0), 0},
    StreamCase{"RunOf261", Bytes(262, 0xFF), 0}, StreamCase{"LongRuns", Bytes(100'000, 0) + Bytes(3000, 5), 0},
    StreamCase{"EveryLiteral", every_literal() + every_literal(), 0}, StreamCase{"EveryLiteralInRows", every_literal(), 16},
    StreamCase{"RandomBytes", random_bytes(5000, 1), 100},
    StreamCase{"EndsMidRun", Bytes{1, 2, 3} + Bytes(100, 0), 37}, StreamCase{"EndsMidRow", picture_rows(81, 40, 2) + Bytes(30, 0), 81},
    StreamCase{"RowsOfAPicture", picture_rows(81, 481, 3), 81}, StreamCase{"RowsOfAPictureAt2x", picture_rows(201, 977, 4), 201},
    StreamCase{"RowsAtTheWindow", picture_rows(32768, 4, 5), 32768},
    StreamCase{"RowsLongerThanTheWindow", picture_rows(40'000, 4, 6), 40'000},
    StreamCase{"SkewedBytes", fibonacci_bytes(), 0}));

// Rows given once and then repeated, as the PNG's grown rows are.
struct Repeats {
    Bytes row;
    // Copies after the first, so 0 means the row comes once.
    int times;
};

struct RepeatCase {
    const char* name;
    std::size_t row_length;
    std::vector<Repeats> rows;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatedRows : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedRows, InflateToEachRowAsOftenAsGiven) {
    const RepeatCase& c = GetParam();
    Bytes stream, data;
    DeflateStream deflate;
    deflate.start(stream, c.row_length);
    for (const Repeats& r : c.rows) {
        deflate.add_row(r.row);
        // One copy more than `times`, for add_row itself; the repeat_row calls below account for
        // the others.
        for (int i = 0; i <= r.times; ++i) data.insert(data.end(), r.row.begin(), r.row.end());
        for (int i = 0; i < r.times; ++i) deflate.repeat_row();
    }
    // zlib accepts only a stream that has its end and checksum, so this comes before the
    // comparison.
    deflate.finish();
    EXPECT_TRUE(inflates_to(stream, data));
}

// Rows of one or two bytes are shorter than the smallest match, so a single repeat cannot be one
// match of its own. At 33,000 bytes the row above lies beyond deflate's window and cannot be
// copied from.
INSTANTIATE_TEST_SUITE_P(Rows, RepeatedRows, testing::Values(
    RepeatCase{"ByteRowOnce", 1, {{{9}, 1}}}, RepeatCase{"ByteRowTwice", 1, {{{9}, 2}, {{8}, 0}}},
    RepeatCase{"TwoByteRowOnce", 2, {{{0, 9}, 1}, {{1, 1}, 3}}},
    RepeatCase{"BlankRowsPastAMatch", 201, {{Bytes(201, 0), 500}, {random_bytes(201, 7), 1}, {Bytes(201, 0), 2}}},
    RepeatCase{"GrownRows", 81, {{random_bytes(81, 8), 1}, {random_bytes(81, 9), 1}, {Bytes(81, 0), 0}, {Bytes(81, 0), 1}}},
    RepeatCase{"LongerThanTheWindow", 33'000, {{random_bytes(33'000, 10), 2}, {Bytes(33'000, 0), 1}}}));

// One stream kept for several, as the encoders keep theirs.
TEST(DeflateStream, KeptForTheNextStreamStartsAfresh) {
    DeflateStream deflate;
    // The row length falls and then grows, so that anything kept from the stream before would be
    // likely to show.
    for (const std::size_t length : {std::size_t{81}, std::size_t{3}, std::size_t{201}}) {
        const Bytes data = picture_rows(length, 20, static_cast<unsigned>(length));
        Bytes stream;
        deflate.start(stream, length);
        for (std::size_t at = 0; at < data.size(); at += length)
            deflate.add_row(std::span<const std::uint8_t>(data).subspan(at, length));
        deflate.finish();
        EXPECT_TRUE(inflates_to(stream, data)) << length;
    }
}

// Repeated blank rows cost two bits for each 258 bytes, and a picture's
// rows take no more than zlib's fast level does.
TEST(DeflateStream, BlankRowsAndPicturesCompressAsWellAsZlibs) {
    Bytes blank;
    DeflateStream deflate;
    deflate.start(blank, 201);
    deflate.add_row(Bytes(201, 0));
    // Starts at 1 because add_row has already given the first of the 977 rows.
    for (int i = 1; i < 977; ++i) deflate.repeat_row();
    deflate.finish();
    // 196,377 bytes make 761 full matches; at two bits each, four to a byte, that is 190 bytes.
    // The 40 leave room for the headers and the first row.
    EXPECT_LT(blank.size(), 201u * 977 / 258 / 4 + 40);
    const Bytes rows = picture_rows(81, 481, 11);
    Bytes zlib(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = zlib.size();
    ASSERT_EQ(compress2(zlib.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 3), Z_OK);
    // Allows a tenth more than zlib's level 3 needs for the same rows.
    EXPECT_LE(zlib_stream(rows, 81).size(), size * 11 / 10);
}

}  // namespace
}  // namespace term
