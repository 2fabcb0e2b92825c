#include "png.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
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
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

int bit_depth_for(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Each row: a filter byte (none: best for palette pictures), then the
// pixels' slots packed from the most significant bit. Eight pixels at a time
// are looked at, and a group of background pixels leaves its zero bytes be.
std::vector<std::uint8_t> packed_rows(const Picture& p, const UsedColours& used, int depth) {
    const std::size_t row_bytes = (static_cast<std::size_t>(p.width) * depth + BITS_PER_BYTE - 1) / BITS_PER_BYTE;
    std::vector<std::uint8_t> out((row_bytes + 1) * static_cast<std::size_t>(p.height), 0);
    const bool background_is_zero = used.slot[0] == 0;
    const int per_byte = BITS_PER_BYTE / depth;
    const auto width = static_cast<std::size_t>(p.width);
    std::uint8_t* at = out.data();
    for (int y = 0; y < p.height; ++y) {
        *at++ = FILTER_NONE;
        const std::uint8_t* pixel = p.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width;) {
            if (background_is_zero && x + 8 <= width) {
                std::uint64_t eight;
                std::memcpy(&eight, pixel + x, sizeof eight);
                if (eight == 0) {
                    x += 8;
                    continue;
                }
            }
            const std::size_t group_end = std::min(width, x + 8);
            for (; x < group_end; ++x) {
                const int shift = BITS_PER_BYTE - depth - static_cast<int>(x % static_cast<std::size_t>(per_byte)) * depth;
                at[x / static_cast<std::size_t>(per_byte)] |= static_cast<std::uint8_t>(used.slot[pixel[x] & 0x0F] << shift);
            }
        }
        at += row_bytes;
    }
    return out;
}

// zlib's default level: a frame of a saying comes out within one percent of
// the best level in a tenth of the time.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress the picture");
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::uint8_t> indexed_png(const Picture& picture) {
    const UsedColours used = used_colours(picture);
    const int depth = bit_depth_for(used.colours.size());

    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(picture.width));
    put_u32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), COLOUR_TYPE_PALETTE, 0, 0, 0});

    std::vector<std::uint8_t> palette;
    for (const pc::Rgb c : used.colours) palette.insert(palette.end(), {c.r, c.g, c.b});

    std::vector<std::uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());
    put_chunk(out, "IHDR", header);
    put_chunk(out, "PLTE", palette);
    put_chunk(out, "IDAT", deflated(packed_rows(picture, used, depth)));
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace term
