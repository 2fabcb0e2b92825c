// One deflate block (RFC 1951, 3.2.3): the literals and matches a writer
// found, kept with how often each symbol comes, then sent with the fixed
// codes or with codes made for them (3.2.7), whichever is shorter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "deflate_codes.h"

namespace term::deflate {

class Block {
public:
    void clear();
    void literal(std::uint8_t byte) {
        tokens_.push_back(byte);
        ++literal_counts_[byte];
    }
    // A match: `length` bytes (3 to 258) from `distance` bytes back.
    void match(int length, std::uint32_t distance) {
        const std::uint32_t length_at = LENGTH_CODES[static_cast<std::size_t>(length)];
        const auto distance_at = static_cast<std::uint32_t>(distance_code(distance));
        tokens_.push_back((257 + length_at) | static_cast<std::uint32_t>(length - LENGTH_BASE[length_at]) << 9 |
                          distance_at << 14 | (distance - static_cast<std::uint32_t>(DISTANCE_BASE[distance_at])) << 19);
        ++literal_counts_[257 + length_at];
        ++distance_counts_[distance_at];
    }
    // Appends the block to `out` as the stream's last, with its end of
    // block, the last byte filled out with zero bits.
    void write_final(std::vector<std::uint8_t>& out);

private:
    // A literal's byte; or a match: its length's symbol (9 bits), how far past
    // the symbol's base the length is (5), the distance's code (5) and how
    // far past its base the distance is (13).
    std::vector<std::uint32_t> tokens_;
    std::array<std::uint32_t, LITERAL_LENGTH_SYMBOLS> literal_counts_{};
    std::array<std::uint32_t, DISTANCE_SYMBOLS> distance_counts_{};
};

}  // namespace term::deflate
