#include "deflate_stream.h"

#include <stdexcept>

#include <zlib.h>

namespace term {

namespace {

// Pictures of sayings are thin strokes on black. The fast levels, which
// take the first good match and skip the strings inside a long one (the
// runs of black rows), spend a third of the default level's time on them
// for about a seventh more bytes.
constexpr int LEVEL = 3;
constexpr int WINDOW_BITS = 15;
// A quarter of the default's hash table: at twice the screen's size it
// takes a tenth fewer instructions for as many bytes, and each frame
// clears less of it.
constexpr int MEMORY_LEVEL = 6;

}  // namespace

DeflateStream::DeflateStream() : stream_(std::make_unique<z_stream_s>()) {}

DeflateStream::~DeflateStream() {
    if (ready_) deflateEnd(stream_.get());
}

std::span<const std::uint8_t> DeflateStream::compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& room) {
    z_stream& z = *stream_;
    if (!ready_) {
        if (deflateInit2(&z, LEVEL, Z_DEFLATED, WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib could not start a stream");
        ready_ = true;
    } else if (deflateReset(&z) != Z_OK) {
        throw std::runtime_error("zlib could not restart its stream");
    }
    const std::size_t bound = deflateBound(&z, static_cast<uLong>(data.size()));
    if (room.size() < bound) room.resize(bound);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = room.data();
    z.avail_out = static_cast<uInt>(room.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib could not compress the picture");
    return std::span<const std::uint8_t>(room).first(room.size() - z.avail_out);
}

}  // namespace term
