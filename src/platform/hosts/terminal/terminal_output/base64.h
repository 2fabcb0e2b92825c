// Base64 (the standard alphabet, with padding), as the kitty graphics
// protocol carries image data.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace term {

std::string base64(std::span<const std::uint8_t> bytes);

// The same appended to `out`.
void append_base64(std::string& out, std::span<const std::uint8_t> bytes);

// The length of the base64 of `bytes` bytes.
constexpr std::size_t base64_length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

}  // namespace term
