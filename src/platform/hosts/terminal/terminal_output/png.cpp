/*
 * Encodes an indexed picture as a PNG with a palette, held in memory. The colours in use set the
 * bit depth, the rows are packed at that depth and deflated, and the chunks are then appended in
 * the order PNG requires. The packed rows, deflated data and finished file go through buffers in
 * the caller's scratch, so one scratch serves one encoding at a time.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include <zlib.h>

#include "used_colours.h"

namespace term {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t COLOUR_TYPE_PALETTE = 3;
constexpr std::uint8_t FILTER_NONE = 0;
constexpr int BITS_PER_BYTE = 8;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Most significant byte first, as PNG stores integers: 640 (0x280) becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so it starts here.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

// The smallest depth PNG allows that can number the colours: 3 colours need 2 bits, 5 already need
// 4.
int bit_depth_for(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Each row: a filter byte (none: best for palette pictures), then the
// pixels' slots packed from the most significant bit. With the background
// in slot 0 only a row's extent can hold other bits, and there eight pixels
// at a time are looked at: a group of background pixels leaves its zero
// bytes be.
void pack_rows(const ImageView& image, const UsedColours& used, int depth, std::vector<std::uint8_t>& out) {
    const auto width = static_cast<std::size_t>(image.width);
    // Rounded up, as each row starts on a new byte: 10 pixels at depth 1 take 2 bytes.
    const std::size_t row_bytes = (width * depth + BITS_PER_BYTE - 1) / BITS_PER_BYTE;
    out.resize((row_bytes + 1) * static_cast<std::size_t>(image.height));
    const bool background_is_zero = used.slot[0] == 0;
    const int per_byte = BITS_PER_BYTE / depth;
    std::uint8_t* at = out.data();
    for (int y = 0; y < image.height; ++y) {
        *at++ = FILTER_NONE;
        // A reused buffer still holds earlier rows, and the code below skips groups and ORs bits
        // in, so both need zeros here.
        std::fill(at, at + row_bytes, 0);
        const std::uint8_t* const pixel = image.row(y);
        const RowExtent span = background_is_zero ? image.extents[y] : RowExtent{0, image.width};
        // Starting at a multiple of 8 makes each full group fill whole bytes at any depth; an
        // extent beginning at 13 starts at 8.
        for (std::size_t x = static_cast<std::size_t>(span.begin) & ~std::size_t{7}; x < static_cast<std::size_t>(span.end); x += 8) {
            const std::size_t group = std::min<std::size_t>(8, width - x);
            if (group == 8) {
                std::uint64_t eight;
                std::memcpy(&eight, pixel + x, sizeof eight);
                if (eight == 0 && background_is_zero) continue;
                if (depth == 1) {
                    // The eight pixels make one byte.
                    unsigned byte = 0;
                    for (std::size_t i = 0; i < 8; ++i) byte = byte << 1 | used.slot[pixel[x + i] & 0x0F];
                    at[x / 8] = static_cast<std::uint8_t>(byte);
                    continue;
                }
            }
            for (std::size_t i = x; i < x + group; ++i) {
                // The leftmost pixel takes the highest bits: at depth 2, pixel 5 is second in byte
                // 1 and shifts by 4.
                const int shift = BITS_PER_BYTE - depth - static_cast<int>(i % static_cast<std::size_t>(per_byte)) * depth;
                at[i / static_cast<std::size_t>(per_byte)] |= static_cast<std::uint8_t>(used.slot[pixel[i] & 0x0F] << shift);
            }
        }
        at += row_bytes;
    }
}

}  // namespace

// The returned span views `scratch.png`, so it holds only until the scratch is used again or
// destroyed.
std::span<const std::uint8_t> indexed_png(const ImageView& image, EncoderScratch& scratch) {
    const UsedColours used = used_colours(image);
    const int depth = bit_depth_for(used.colours.size());

    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(image.width));
    put_u32(header, static_cast<std::uint32_t>(image.height));
    // After depth and colour type come deflate compression, the standard filter method and no
    // interlacing, each 0.
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), COLOUR_TYPE_PALETTE, 0, 0, 0});

    std::vector<std::uint8_t> palette;
    // Entries keep the order of `used.colours`, since the packed slots are positions in this
    // table.
    for (const pc::Rgb c : used.colours) palette.insert(palette.end(), {c.r, c.g, c.b});

    pack_rows(image, used, depth, scratch.rows);
    const std::span<const std::uint8_t> deflated = scratch.deflate.compress(scratch.rows, scratch.deflated);

    std::vector<std::uint8_t>& out = scratch.png;
    out.assign(SIGNATURE.begin(), SIGNATURE.end());
    put_chunk(out, "IHDR", header);
    put_chunk(out, "PLTE", palette);
    put_chunk(out, "IDAT", deflated);
    put_chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> indexed_png(const ImageView& image) {
    EncoderScratch scratch;
    const std::span<const std::uint8_t> png = indexed_png(image, scratch);
    // Copied out, because the local scratch that owns the bytes ends with this call.
    return {png.begin(), png.end()};
}

}  // namespace term
