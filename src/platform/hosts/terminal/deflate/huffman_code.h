// Huffman codes as deflate sends them (RFC 1951, 3.2.2): the code lengths
// built from how often each symbol comes, none longer than a limit, and the
// canonical codes those lengths give.
#pragma once

#include <cstdint>
#include <span>

#include "deflate_codes.h"

namespace term::deflate {

// The lengths of a prefix code for symbols seen `counts` times, no longer
// than `limit` bits, 0 for a symbol never seen. The code is always
// complete, as inflaters want it: where fewer than two symbols are seen,
// the first symbols not seen are added until there are two, both of
// length 1. `lengths` is as long as `counts`, which has at least 2
// symbols, at most 286 (the literal/length code's) and at most 2^limit.
void huffman_lengths(std::span<const std::uint32_t> counts, int limit, std::span<std::uint8_t> lengths);

// The canonical code of each symbol from the lengths, in the bits a writer
// that fills bytes from their least significant bit puts down.
void canonical_codes(std::span<const std::uint8_t> lengths, std::span<Bits> codes);

}  // namespace term::deflate
