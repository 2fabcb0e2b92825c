// The digests keystroke_count prints, 64-bit FNV-1a over bytes: the same
// while the bytes are.
#pragma once

#include <cstdint>

namespace bench {

inline constexpr std::uint64_t DIGEST_START = 0xCBF29CE484222325;

inline void fold_byte(std::uint64_t& digest, std::uint8_t byte) { digest = (digest ^ byte) * 0x100000001B3; }

}  // namespace bench
