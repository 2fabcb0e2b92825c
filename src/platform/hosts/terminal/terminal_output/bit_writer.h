// Bits appended to bytes, each byte filled from its least significant bit,
// as deflate packs them.
#pragma once

#include <cstdint>
#include <vector>

#include "deflate_codes.h"

namespace term::deflate {

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // At most 32 bits at a time.
    void put(Bits bits) {
        bits_ |= static_cast<std::uint64_t>(bits.value) << count_;
        count_ += bits.count;
        if (count_ >= 32) {
            const std::size_t at = out_.size();
            out_.resize(at + 4);
            for (int i = 0; i < 4; ++i) out_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits_ >> 8 * i);
            bits_ >>= 32;
            count_ -= 32;
        }
    }

    // The last byte filled out with zero bits.
    void flush() {
        for (; count_ > 0; count_ -= 8, bits_ >>= 8) out_.push_back(static_cast<std::uint8_t>(bits_));
        count_ = 0;
        bits_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t bits_ = 0;  // bits not yet in `out_`, the first lowest
    int count_ = 0;
};

}  // namespace term::deflate
