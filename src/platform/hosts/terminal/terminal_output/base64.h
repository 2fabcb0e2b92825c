// Base64 (the standard alphabet, with padding), as the kitty graphics
// protocol carries image data.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace term {

std::string base64(std::span<const std::uint8_t> bytes);

}  // namespace term
