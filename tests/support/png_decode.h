// Reading back what the encoders write, as a terminal would: base64, and
// the palette PNGs (inflated with zlib), to each pixel's colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen.h"

namespace term {

std::vector<std::uint8_t> unbase64(std::string_view text);

struct Image {
    int width = 0, height = 0;
    std::vector<pc::Rgb> pixels;
    std::string error;
};

// Decodes the palette PNGs the encoder writes (no filters but none).
Image decode_png(const std::vector<std::uint8_t>& png);

// The picture a kitty frame transmits: its graphics commands' payloads
// joined, from base64, decoded.
Image kitty_frame_image(std::string_view frame);

}  // namespace term
