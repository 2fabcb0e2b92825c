/*
 * Turns what the encoders write back into pixels so that tests can compare colours. A kitty
 * frame's payloads are joined as text, decoded from base64 in one go and handed on as a PNG, whose
 * IDAT chunks are joined in turn and inflated as one zlib stream. Faults are reported in the
 * image's error text, and size or pixels read before the fault stay in place, so callers look at
 * the error first.
 */
#include "png_decode.h"

#include <algorithm>

#include <zlib.h>

namespace term {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

}  // namespace

// Characters outside the alphabet, padding included, are skipped, and bits short of a whole byte
// at the end are dropped. "TQ==" gives 19 and 16, twelve bits: one byte, 0x4D, and four bits left
// over.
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
            // Bits already written stay in the group; the cast to a byte cuts them off here, and
            // later shifts push them out at the top.
            out.push_back(static_cast<std::uint8_t>(group >> bits));
        }
    }
    return out;
}

Image decode_png(const std::vector<std::uint8_t>& png) {
    Image out;
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) return out.error = "signature", out;
    int depth = 0;
    std::vector<pc::Rgb> palette;
    std::vector<std::uint8_t> compressed;
    // Twelve bytes is the smallest chunk: length, type and checksum around no data.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[at]);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        const std::uint8_t* data = &png[at + 8];
        // The checksum covers the type and the data but not the length, hence the start at 4.
        if (crc32(0L, &png[at + 4], 4 + length) != be32(data + length))
            return out.error = "bad crc in " + type, out;
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(data));
            out.height = static_cast<int>(be32(data + 4));
            depth = data[8];
            if (data[9] != 3) return out.error = "not a palette image", out;
        } else if (type == "tRNS") {
            // Opaque over the whole of its cells, an image hides all of the last.
            return out.error = "transparent pixels", out;
        } else if (type == "PLTE") {
            for (std::uint32_t i = 0; i + 2 < length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Rows are padded to whole bytes: ten pixels of one bit take two.
    const std::size_t row_bytes = (static_cast<std::size_t>(out.width) * depth + 7) / 8;
    std::vector<std::uint8_t> raw((row_bytes + 1) * static_cast<std::size_t>(out.height));
    uLongf size = raw.size();
    // zlib takes the room in `size` and puts the inflated length there, so a stream that ends
    // short is caught too.
    if (uncompress(raw.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != raw.size())
        return out.error = "bad image data", out;
    out.pixels.reserve(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (row_bytes + 1)];
        if (row[0] != 0) return out.error = "filtered row", out;
        for (int x = 0; x < out.width; ++x) {
            const int bit = x * depth;
            // The leftmost pixel sits in the highest bits, after the filter byte. At depth 2, x =
            // 5 starts at bit 10: byte 2 of the row, shifted down by 4, masked with 3.
            const int slot = row[1 + bit / 8] >> (8 - depth - bit % 8) & ((1 << depth) - 1);
            if (slot >= static_cast<int>(palette.size())) return out.error = "index outside palette", out;
            out.pixels.push_back(palette[static_cast<std::size_t>(slot)]);
        }
    }
    return out;
}

Image kitty_frame_image(std::string_view frame) {
    std::string data;
    for (std::size_t at = frame.find("\x1b_G"); at != std::string_view::npos; at = frame.find("\x1b_G", at)) {
        const std::size_t end = frame.find("\x1b\\", at), semicolon = frame.find(';', at);
        if (end == std::string_view::npos) break;
        // A semicolon beyond the terminator belongs to a later command, so this one has no payload
        // to add.
        if (semicolon < end) data.append(frame.substr(semicolon + 1, end - semicolon - 1));
        at = end;
    }
    return decode_png(unbase64(data));
}

}  // namespace term
