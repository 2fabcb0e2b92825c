#include "kitty_pixels.h"

#include <string>

#include "png_decode.h"

namespace bench {

namespace {

// The payloads of the frame's graphics commands, in order.
std::string payloads(std::string_view frame) {
    std::string out;
    for (std::size_t at = frame.find("\x1b_G"); at != std::string_view::npos; at = frame.find("\x1b_G", at)) {
        const std::size_t end = frame.find("\x1b\\", at);
        const std::size_t semicolon = frame.find(';', at);
        if (end == std::string_view::npos) break;
        if (semicolon < end) out.append(frame.substr(semicolon + 1, end - semicolon - 1));
        at = end;
    }
    return out;
}

void fold(std::uint64_t& digest, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) digest = (digest ^ (value >> shift & 0xFF)) * 0x100000001B3;
}

}  // namespace

bool fold_kitty_pixels(std::string_view frame, std::uint64_t& digest) {
    const term::Image image = term::decode_png(term::unbase64(payloads(frame)));
    if (!image.error.empty() || image.width == 0) return false;
    fold(digest, static_cast<std::uint32_t>(image.width));
    fold(digest, static_cast<std::uint32_t>(image.height));
    for (const pc::Rgb c : image.pixels) fold(digest, static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
    return true;
}

}  // namespace bench
