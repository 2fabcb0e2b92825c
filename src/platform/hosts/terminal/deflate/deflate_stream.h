// A zlib stream (RFC 1950, 1951) of data that comes in rows, in one block
// of literals and the matches that need no search: a run of the byte
// before (distance 1: the blank stretches and rows of a picture) and a copy
// of the row above (distance one row: a row grown taller). Rows the same
// as the last, however many, cost one copy, cut into matches of at most 258
// bytes, and a few steps of the checksum.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "adler32.h"
#include "deflate_block.h"

namespace term {

class DeflateStream {
public:
    // A stream of rows `row_length` bytes long (at least 1), appended to
    // `out`, which is kept until finish().
    void start(std::vector<std::uint8_t>& out, std::size_t row_length);

    // The next row, as long as the others but for the last, which may be
    // shorter.
    void add_row(std::span<const std::uint8_t> row);

    // The last row, a whole one, once more.
    void repeat_row();

    // Ends the stream: its block's end and the data's checksum.
    void finish();

private:
    void copy(std::size_t length, std::uint32_t distance);
    void write_repeats();

    std::vector<std::uint8_t>* out_ = nullptr;
    deflate::Block block_;
    std::size_t row_length_ = 0;
    std::vector<std::uint8_t> rows_;  // the last whole row, then room for the one being written
    bool have_row_ = false;           // `rows_` holds the last row
    bool uniform_row_ = false;        // its bytes all the same: repeated as a run of the byte before
    std::size_t repeats_ = 0;         // times the last row is repeated, not yet written
    AdlerBlock last_row_;
    Adler32 adler_;
};

// `data` as a zlib stream, cut in rows of `row_length` bytes (0: one row).
std::vector<std::uint8_t> zlib_stream(std::span<const std::uint8_t> data, std::size_t row_length);

}  // namespace term
