/*
 * Decodes a kitty frame and folds its size, then its pixels, into the caller's digest.
 */
#include "kitty_pixels.h"

#include "digest.h"
#include "png_decode.h"

namespace bench {

namespace {

// Low byte first: 640 folds as 0x80, 0x02, 0, 0.
void fold(std::uint64_t& digest, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) fold_byte(digest, static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

bool fold_kitty_pixels(std::string_view frame, std::uint64_t& digest) {
    const term::Image image = term::kitty_frame_image(frame);
    // Checked before any folding, so a failure leaves the digest untouched.
    if (!image.error.empty() || image.width == 0) return false;
    fold(digest, static_cast<std::uint32_t>(image.width));
    fold(digest, static_cast<std::uint32_t>(image.height));
    for (const pc::Rgb c : image.pixels) fold(digest, static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
    return true;
}

}  // namespace bench
