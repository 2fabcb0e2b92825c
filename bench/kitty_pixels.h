// The picture a kitty frame shows, decoded as the terminal would (base64,
// PNG, inflate), folded into a digest: it stays the same while the pictures
// do, whatever bytes carry them.
#pragma once

#include <cstdint>
#include <string_view>

namespace bench {

// Folds the frame's image (its width, height and each pixel's colour) into
// `digest`; false when the frame holds no image that decodes.
bool fold_kitty_pixels(std::string_view frame, std::uint64_t& digest);

}  // namespace bench
