#include "deflate_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace term {

namespace {

// The zlib header: deflate with a 32 KB window, no dictionary, the fastest
// level; the two bytes read as a big-endian number are a multiple of 31.
constexpr std::uint8_t HEADER[] = {0x78, 0x01};

// How many bytes from `a` on equal those from `b` on, up to `most`;
// `b` may be `a` less one, which measures a run.
std::size_t same_length(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
    std::size_t i = 0;
    for (; i + 8 <= most; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) {
            const std::uint64_t differ = x ^ y;
            static_assert(std::endian::native == std::endian::little);
            return i + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        }
    }
    while (i < most && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

void DeflateStream::start(std::vector<std::uint8_t>& out, std::size_t row_length) {
    if (row_length == 0) throw std::invalid_argument("rows of no bytes");
    out_ = &out;
    out.insert(out.end(), std::begin(HEADER), std::end(HEADER));
    block_.clear();
    row_length_ = row_length;
    rows_.resize(2 * row_length);
    have_row_ = false;
    repeats_ = 0;
    adler_ = {};
}

// Matches are at most 258 bytes, and at least 3: the last two pieces of a
// long one share what is left so that neither is shorter.
void DeflateStream::copy(std::size_t length, std::uint32_t distance) {
    while (length > 0) {
        std::size_t piece = std::min<std::size_t>(length, deflate::MAX_MATCH);
        if (length > piece && length - piece < deflate::MIN_MATCH) piece = length - deflate::MIN_MATCH;
        block_.match(static_cast<int>(piece), distance);
        length -= piece;
    }
}

void DeflateStream::add_row(std::span<const std::uint8_t> row) {
    if (row.size() > row_length_) throw std::invalid_argument("a row longer than the stream's");
    write_repeats();
    std::uint8_t* const above = rows_.data();
    std::uint8_t* const here = above + row_length_;
    const std::size_t n = row.size();
    std::copy(row.begin(), row.end(), here);
    const bool copy_above = have_row_ && row_length_ <= deflate::WINDOW;
    std::size_t i = 0;
    if (!have_row_ && n > 0) block_.literal(here[i++]);
    // Greedy: the longer of the run and the copy of the row above, where
    // one is long enough to be a match; else a literal. here[-1] is the
    // last byte of the row above.
    while (i < n) {
        const std::uint8_t* const at = here + i;
        const std::size_t run = at[0] == at[-1] ? same_length(at, at - 1, n - i) : 0;
        const std::size_t up = copy_above && at[0] == above[i] ? same_length(at, above + i, n - i) : 0;
        if (std::max(run, up) < deflate::MIN_MATCH) {
            block_.literal(here[i++]);
        } else if (run >= up) {
            copy(run, 1);
            i += run;
        } else {
            copy(up, static_cast<std::uint32_t>(row_length_));
            i += up;
        }
    }
    last_row_ = adler_block(row);
    append(adler_, last_row_);
    if (n == row_length_) {
        std::copy(here, here + n, above);
        have_row_ = true;
        uniform_row_ = same_length(above + 1, above, n - 1) == n - 1;
    }
}

void DeflateStream::repeat_row() {
    if (!have_row_) throw std::logic_error("no whole row to repeat");
    if (row_length_ > deflate::WINDOW) {
        // Out of a match's reach: the row is written again.
        add_row(std::span<const std::uint8_t>(rows_).first(row_length_));
        return;
    }
    ++repeats_;
}

void DeflateStream::write_repeats() {
    if (repeats_ == 0) return;
    const std::size_t length = repeats_ * row_length_;
    if (length < deflate::MIN_MATCH) {
        for (std::size_t i = 0; i < length; ++i) block_.literal(rows_[i % row_length_]);
    } else {
        // A run needs no distance's extra bits.
        copy(length, uniform_row_ ? 1 : static_cast<std::uint32_t>(row_length_));
    }
    append(adler_, last_row_, repeats_);
    repeats_ = 0;
}

void DeflateStream::finish() {
    write_repeats();
    block_.write_final(*out_);
    const std::uint32_t check = adler_.value();
    for (int shift = 24; shift >= 0; shift -= 8) out_->push_back(static_cast<std::uint8_t>(check >> shift));
    out_ = nullptr;
}

std::vector<std::uint8_t> zlib_stream(std::span<const std::uint8_t> data, std::size_t row_length) {
    if (row_length == 0) row_length = std::max<std::size_t>(data.size(), 1);
    std::vector<std::uint8_t> out;
    DeflateStream stream;
    stream.start(out, row_length);
    for (std::size_t at = 0; at < data.size(); at += row_length)
        stream.add_row(data.subspan(at, std::min(row_length, data.size() - at)));
    stream.finish();
    return out;
}

}  // namespace term
