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

    // `data` in the zlib format, written at the start of `room`, which is
    // grown to the most it may take and never shrunk.
    std::span<const std::uint8_t> compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& room);

private:
    std::unique_ptr<z_stream_s> stream_;
    bool ready_ = false;
};

}  // namespace term
