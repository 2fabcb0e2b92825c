// Bits appended to bytes, each byte filled from its least significant bit,
// as deflate packs them, into room made for them beforehand.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "deflate_codes.h"

namespace term::deflate {

class BitWriter {
public:
    // Room for `most_bytes` more bytes in `out` (and the few a last put
    // writes past them); what is left of it is given back by finish().
    BitWriter(std::vector<std::uint8_t>& out, std::size_t most_bytes) : out_(out), at_(out.size()) {
        out.resize(at_ + most_bytes + sizeof bits_);
    }

    // At most 32 bits at a time.
    void put(Bits bits) {
        bits_ |= static_cast<std::uint64_t>(bits.value) << count_;
        count_ += bits.count;
        if (count_ >= 32) {
            static_assert(std::endian::native == std::endian::little);
            std::memcpy(out_.data() + at_, &bits_, 4);
            at_ += 4;
            bits_ >>= 32;
            count_ -= 32;
        }
    }

    // The last byte filled out with zero bits, and `out` cut to the bytes
    // written.
    void finish() {
        for (; count_ > 0; count_ -= 8, bits_ >>= 8) out_[at_++] = static_cast<std::uint8_t>(bits_);
        out_.resize(at_);
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_;
    std::uint64_t bits_ = 0;  // bits not yet in `out_`, the first lowest
    int count_ = 0;
};

}  // namespace term::deflate
