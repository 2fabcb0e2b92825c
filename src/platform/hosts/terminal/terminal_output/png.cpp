#include "png.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

#include "picture_shape.h"
#include "used_colours.h"

namespace term {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t COLOUR_TYPE_PALETTE = 3;
constexpr std::uint8_t FILTER_NONE = 0;
constexpr int BITS_PER_BYTE = 8;
// Room past a row's end for the widest group of bits put down at once.
constexpr std::size_t ROW_SLACK = 4;
// Black and each of the sixteen indices in another colour.
constexpr std::size_t MOST_COLOURS = 17;
// No image row: a row of the canvas that is index 0 all across.
constexpr int BLANK = -1;

// PNG's numbers are big-endian.
void write_u32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.resize(out.size() + 4);
    write_u32(out.data() + out.size() - 4, v);
}

// A chunk's length, filled in by end_chunk, and its type; gives where the
// length lies.
std::size_t begin_chunk(std::vector<std::uint8_t>& out, std::string_view type) {
    const std::size_t length_at = out.size();
    put_u32(out, 0);
    out.insert(out.end(), type.begin(), type.end());
    return length_at;
}

// The chunk begun at `length_at` ends where `out` does: its length and
// its CRC, over its type and data.
void end_chunk(std::vector<std::uint8_t>& out, std::size_t length_at) {
    const std::size_t length = out.size() - length_at - 8;
    write_u32(out.data() + length_at, static_cast<std::uint32_t>(length));
    const uLong crc = crc32(0L, out.data() + length_at + 4, static_cast<uInt>(length + 4));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    const std::size_t length_at = begin_chunk(out, type);
    out.insert(out.end(), data.begin(), data.end());
    end_chunk(out, length_at);
}

// The smallest depth PNG allows that can number the colours: 3 colours need 2 bits, 5 already need
// 4.
int bit_depth_for(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// Each pixel of a byte doubled: bit i of the byte to bits 2i and 2i + 1.
constexpr std::array<std::uint16_t, 256> DOUBLED = [] {
    std::array<std::uint16_t, 256> out{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (int i = 0; i < 8; ++i)
            if (byte >> i & 1) out[byte] |= static_cast<std::uint16_t>(3u << 2 * i);
    return out;
}();

// The image's rows packed onto the canvas, one at a time.
class RowPacker {
public:
    RowPacker(const ImageView& image, const PngLayout& layout, const UsedColours& used, int depth, std::vector<std::uint8_t>& row)
        : image_(image), layout_(layout), used_(used), depth_(depth), row_(row),
          bytes_((static_cast<std::size_t>(layout.width) * depth + BITS_PER_BYTE - 1) / BITS_PER_BYTE) {
        std::uint8_t background = 0;
        for (int i = 0; i < BITS_PER_BYTE / depth; ++i) background = static_cast<std::uint8_t>(background << depth | used.slot[0]);
        background_ = background;
        for (unsigned i = 0; i < used.slot.size(); ++i)
            if ((image.indices >> i & 1) && used.slot[i] != (i != 0 ? 1 : 0)) ink_is_nonzero_ = false;
        row_.resize(1 + bytes_ + ROW_SLACK);
    }

    std::size_t row_length() const { return 1 + bytes_; }

    // The image row canvas row y shows, or BLANK.
    int source_of(int y) const {
        const int in = y - layout_.top;
        if (in < 0 || in >= layout_.rows || image_.height <= 0) return BLANK;
        const int from = host::source_row(in, image_.height, layout_.rows);
        return image_.extents[from].empty() ? BLANK : from;
    }

    // The filter byte and the row's pixels.
    std::span<const std::uint8_t> pack(int source) {
        std::uint8_t* const at = row_.data() + 1;
        row_[0] = FILTER_NONE;
        std::fill(at, at + bytes_ + ROW_SLACK, background_);
        if (source != BLANK) {
            if (depth_ == 1 && background_ == 0 && layout_.scale <= 2) pack_bits(source, at);
            else pack_slots(source, at);
        }
        return std::span<const std::uint8_t>(row_).first(1 + bytes_);
    }

private:
    // One bit a pixel on a background of zero bits: eight pixels looked at
    // a time, a group of background pixels left as it is, the others put
    // down as eight bits, or sixteen at 2x.
    void pack_bits(int source, std::uint8_t* at) const {
        const std::uint8_t* const pixel = image_.row(source);
        const RowExtent extent = image_.extents[source];
        const int scale = layout_.scale;
        const int whole_groups_end = std::min(extent.end, image_.width & ~7);
        int x = extent.begin & ~7;
        for (; x < whole_groups_end; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, pixel + x, sizeof eight);
            if (eight == 0) continue;
            const unsigned bits = ink_is_nonzero_ ? nonzero_bits(eight) : slot_bits(pixel + x);
            if (bits == 0) continue;
            if (scale == 1) put(at, layout_.left + x, bits, 8);
            else put(at, layout_.left + 2 * x, DOUBLED[bits], 16);
        }
        for (; x < extent.end; ++x)
            if (used_.slot[pixel[x] & 0x0F]) put(at, layout_.left + x * scale, (1u << scale) - 1, scale);
    }

    // The slots of eight pixels, the first the highest bit.
    unsigned slot_bits(const std::uint8_t* pixel) const {
        unsigned bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 1 | used_.slot[pixel[i] & 0x0F];
        return bits;
    }

    // The same where every index but 0 is ink, from the eight bytes at once:
    // each byte's low four bits folded to its lowest, then the eight lowest
    // bits gathered by one multiplication, each to a bit of its own.
    static unsigned nonzero_bits(std::uint64_t eight) {
        constexpr std::uint64_t LOW_NIBBLES = 0x0F0F0F0F0F0F0F0F, LOWEST_BITS = 0x0101010101010101;
        constexpr std::uint64_t GATHER = 0x8040201008040201;
        static_assert(std::endian::native == std::endian::little);
        eight &= LOW_NIBBLES;
        const std::uint64_t lit = (eight | eight >> 1 | eight >> 2 | eight >> 3) & LOWEST_BITS;
        return static_cast<unsigned>(lit * GATHER >> 56);
    }

    // `count` bits of `value`, the first pixel its highest, from bit `bit`
    // of the row on, into zero bits: a whole byte or two stored where they
    // start a byte.
    static void put(std::uint8_t* at, int bit, unsigned value, int count) {
        std::uint8_t* const byte = at + bit / BITS_PER_BYTE;
        if (bit % BITS_PER_BYTE == 0 && count % BITS_PER_BYTE == 0) {
            if (count == 16) {
                byte[0] = static_cast<std::uint8_t>(value >> 8);
                byte[1] = static_cast<std::uint8_t>(value);
            } else {
                byte[0] = static_cast<std::uint8_t>(value);
            }
            return;
        }
        const std::uint32_t placed = value << (32 - count - bit % BITS_PER_BYTE);
        byte[0] |= static_cast<std::uint8_t>(placed >> 24);
        byte[1] |= static_cast<std::uint8_t>(placed >> 16);
        byte[2] |= static_cast<std::uint8_t>(placed >> 8);
    }

    // Any depth and background: each pixel's slot set in its bits.
    void pack_slots(int source, std::uint8_t* at) const {
        const std::uint8_t* const pixel = image_.row(source);
        const RowExtent extent = image_.extents[source];
        const unsigned mask = (1u << depth_) - 1;
        for (int x = extent.begin; x < extent.end; ++x) {
            const unsigned slot = used_.slot[pixel[x] & 0x0F];
            for (int i = 0; i < layout_.scale; ++i) {
                const int bit = (layout_.left + x * layout_.scale + i) * depth_;
                const int shift = BITS_PER_BYTE - depth_ - bit % BITS_PER_BYTE;
                std::uint8_t& byte = at[bit / BITS_PER_BYTE];
                byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | slot << shift);
            }
        }
    }

    const ImageView& image_;
    const PngLayout& layout_;
    const UsedColours& used_;
    const int depth_;
    std::vector<std::uint8_t>& row_;
    const std::size_t bytes_;
    std::uint8_t background_ = 0;
    bool ink_is_nonzero_ = true;  // slot 1 for every index in use but 0
};

// The IDAT chunk: the rows deflated, a row that shows what the row above
// shows sent as a copy of it.
void put_image_data(const ImageView& image, const PngLayout& layout, const UsedColours& used, int depth,
                    EncoderScratch& scratch) {
    std::vector<std::uint8_t>& out = scratch.png;
    const std::size_t length_at = begin_chunk(out, "IDAT");
    RowPacker packer(image, layout, used, depth, scratch.png_row);
    DeflateStream& stream = scratch.deflate;
    stream.start(out, packer.row_length());
    int shown = BLANK;
    for (int y = 0; y < layout.height; ++y) {
        const int source = packer.source_of(y);
        if (y > 0 && source == shown) {
            stream.repeat_row();
        } else {
            stream.add_row(packer.pack(source));
            shown = source;
        }
    }
    stream.finish();
    end_chunk(out, length_at);
}

}  // namespace

std::span<const std::uint8_t> indexed_png(const ImageView& image, const PngLayout& layout, EncoderScratch& scratch) {
    if (layout.scale < 1 || layout.left < 0 || layout.top < 0 || layout.left + image.width * layout.scale > layout.width)
        throw std::invalid_argument("the grown image does not fit across its canvas");
    // The canvas shows index 0 where the grown image does not reach.
    const bool padded = layout.width > image.width * layout.scale || layout.height > layout.rows;
    const UsedColours used = used_colours(static_cast<std::uint16_t>(image.indices | (padded ? 1u : 0u)), *image.palette);
    const int depth = bit_depth_for(used.colours.size());

    std::array<std::uint8_t, 13> header{};
    write_u32(header.data(), static_cast<std::uint32_t>(layout.width));
    write_u32(header.data() + 4, static_cast<std::uint32_t>(layout.height));
    header[8] = static_cast<std::uint8_t>(depth);
    header[9] = COLOUR_TYPE_PALETTE;

    std::array<std::uint8_t, 3 * MOST_COLOURS> palette{};
    std::size_t palette_bytes = 0;
    for (const pc::Rgb c : used.colours)
        for (const std::uint8_t channel : {c.r, c.g, c.b}) palette[palette_bytes++] = channel;

    std::vector<std::uint8_t>& out = scratch.png;
    out.assign(SIGNATURE.begin(), SIGNATURE.end());
    put_chunk(out, "IHDR", header);
    put_chunk(out, "PLTE", std::span<const std::uint8_t>(palette).first(palette_bytes));
    put_image_data(image, layout, used, depth, scratch);
    put_chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> indexed_png(const ImageView& image) {
    EncoderScratch scratch;
    const PngLayout layout{.scale = 1, .rows = image.height, .width = image.width, .height = image.height};
    const std::span<const std::uint8_t> png = indexed_png(image, layout, scratch);
    return {png.begin(), png.end()};
}

}  // namespace term
