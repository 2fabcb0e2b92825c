// Writes arbitrary rows as a zlib stream and inflates it with zlib: the
// first two bytes give the row length, then each row is a control byte and,
// unless the control byte asks for the last row again (a few times), the
// row's bytes; the data's end may cut the last row short. zlib must read
// back exactly the rows, with the checksum right.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <zlib.h>

#include "deflate_stream.h"

namespace {

void check_inflates_to(const std::vector<std::uint8_t>& stream, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out(data.size() + 1);
    uLongf size = out.size();
    if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) std::abort();
    out.resize(size);
    if (out != data) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t row_length = 1 + (static_cast<std::size_t>(data[0]) << 8 | data[1]) % 1024;
    const std::span<const std::uint8_t> input(data + 2, size - 2);

    std::vector<std::uint8_t> stream, expected;
    term::DeflateStream deflate;
    deflate.start(stream, row_length);
    bool have_row = false;
    for (std::size_t at = 0; at < input.size();) {
        const std::uint8_t control = input[at++];
        if (have_row && (control & 1)) {
            for (int i = 0; i <= (control >> 1) % 4; ++i) {
                deflate.repeat_row();
                expected.insert(expected.end(), expected.end() - static_cast<std::ptrdiff_t>(row_length), expected.end());
            }
            continue;
        }
        const std::span<const std::uint8_t> row = input.subspan(at, std::min(row_length, input.size() - at));
        deflate.add_row(row);
        expected.insert(expected.end(), row.begin(), row.end());
        at += row.size();
        if (row.size() < row_length) break;
        have_row = true;
    }
    deflate.finish();
    check_inflates_to(stream, expected);
    check_inflates_to(term::zlib_stream(input, row_length), std::vector<std::uint8_t>(input.begin(), input.end()));
    return 0;
}
