#include "kitty_pixels.h"

#include <array>
#include <string>
#include <vector>

#include <zlib.h>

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

std::vector<std::uint8_t> unbase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else continue;
        group = group << 6 | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(group >> bits));
        }
    }
    return out;
}

std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

void fold(std::uint64_t& digest, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) digest = (digest ^ (value >> shift & 0xFF)) * 0x100000001B3;
}

}  // namespace

bool fold_kitty_pixels(std::string_view frame, std::uint64_t& digest) {
    const std::vector<std::uint8_t> png = unbase64(payloads(frame));
    std::uint32_t width = 0, height = 0;
    int depth = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[at]);
        if (at + 12 + length > png.size()) return false;
        const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const std::uint8_t* data = &png[at + 8];
        if (type == "IHDR") width = be32(data), height = be32(data + 4), depth = data[8];
        if (type == "PLTE")
            for (std::uint32_t i = 0; i + 2 < length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
        if (type == "IDAT") compressed.insert(compressed.end(), data, data + length);
        at += 12 + length;
    }
    if (depth == 0) return false;
    const std::size_t row_bytes = (std::size_t{width} * depth + 7) / 8;
    std::vector<std::uint8_t> raw((row_bytes + 1) * height);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != raw.size()) return false;
    fold(digest, width);
    fold(digest, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = &raw[y * (row_bytes + 1)];
        if (row[0] != 0) return false;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t bit = x * static_cast<std::uint32_t>(depth);
            const std::size_t slot = row[1 + bit / 8] >> (8 - depth - bit % 8) & ((1 << depth) - 1);
            if (slot >= palette.size()) return false;
            fold(digest, static_cast<std::uint32_t>(palette[slot][0] << 16 | palette[slot][1] << 8 | palette[slot][2]));
        }
    }
    return true;
}

}  // namespace bench
