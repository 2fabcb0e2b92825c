// A zlib compressor kept from one image to the next, so its tables are
// made once, not for every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct z_stream_s;

namespace term {

class DeflateStream {
public:
    DeflateStream();
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    // `data` in the zlib format, put in `out` (which keeps its memory).
    void compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

private:
    std::unique_ptr<z_stream_s> stream_;
    bool ready_ = false;
};

}  // namespace term
