#include "plane_bands.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "placement.h"

namespace term {

namespace {

constexpr int PLANES = 4;
constexpr std::uint32_t PLANE_BYTE = 0xFF;
constexpr int BITS_PER_BYTE = 8;

// The one plane whose byte holds anything in `word`, or -1.
int only_plane(std::uint32_t word) {
    for (int p = 0; p < PLANES; ++p)
        if ((word & ~(PLANE_BYTE << (BITS_PER_BYTE * p))) == 0) return p;
    return -1;
}

// The pixels of an address that are not index 0, one bit each.
std::uint32_t lit_pixels(std::uint32_t word) {
    const std::uint32_t half = word | word >> 16;
    return (half | half >> 8) & PLANE_BYTE;
}

// The indices the eight pixels of an address show.
unsigned indices_of(std::uint32_t word) {
    const std::uint64_t eight = pc::eight_pixels(word);
    unsigned indices = 0;
    for (int i = 0; i < pc::PIXELS_PER_ADDRESS; ++i) indices |= 1u << (eight >> (BITS_PER_BYTE * i) & 0x0F);
    return indices;
}

// Two words at once: the OR of their halves is theirs.
std::uint64_t two_words(const std::uint32_t* words) {
    std::uint64_t two;
    std::memcpy(&two, words, sizeof two);
    return two;
}

// The first word from `first` up to `end` that is not 0, or `end`.
int first_lit(const std::uint32_t* words, int first, int end) {
    while (first + 4 <= end && (two_words(words + first) | two_words(words + first + 2)) == 0) first += 4;
    while (first < end && words[first] == 0) ++first;
    return first;
}

// The last word up to `last` that is not 0, one at `first` or later being so.
int last_lit(const std::uint32_t* words, int first, int last) {
    while (last - 3 > first && (two_words(words + last - 3) | two_words(words + last - 1)) == 0) last -= 4;
    while (words[last] == 0) --last;
    return last;
}

// The OR of the words from `first` to `last`, four at a time.
std::uint32_t or_of(const std::uint32_t* words, int first, int last) {
    std::uint64_t pairs = 0;
    int a = first;
    for (; a + 3 <= last; a += 4) pairs |= two_words(words + a) | two_words(words + a + 2);
    for (; a <= last; ++a) pairs |= words[a];
    return static_cast<std::uint32_t>(pairs | pairs >> 32);
}

// One plane's bytes in a band's rows with ink, a word apart, and the band
// rows (sixel bits) each row shows.
struct PlaneRows {
    std::array<const std::uint8_t*, PIXEL_ROWS_PER_BAND> bytes;
    std::array<std::uint8_t, PIXEL_ROWS_PER_BAND> bits;
};

// The sixels of the addresses `first` up to `end` from the plane's byte in
// each of `ROWS` rows, into `sixels`, eight an address, the rows unrolled.
template <std::size_t ROWS>
void plane_sixels(const PlaneRows& rows, int first, int end, std::uint8_t* sixels) {
    for (int a = first; a < end; ++a) {
        const std::size_t at = sizeof(std::uint32_t) * static_cast<std::size_t>(a);
        std::uint64_t eight = 0;
        for (std::size_t i = 0; i < ROWS; ++i) eight |= pc::PLANE_BYTE_PIXELS[rows.bytes[i][at]] * rows.bits[i];
        std::memcpy(sixels + pc::PIXELS_PER_ADDRESS * a, &eight, sizeof eight);
    }
}

const std::uint32_t* row_words(const pc::Planes& planes, int y) {
    return planes.words + static_cast<std::size_t>(y) * planes.stride;
}

}  // namespace

std::uint16_t summarise_planes(const pc::Planes& planes, PlaneBandScratch& scratch) {
    const int addresses = planes.width / pc::PIXELS_PER_ADDRESS;
    // Only the rows between the first written and the last may hold
    // anything: the others stay clear from one frame to the next.
    if (scratch.rows.size() != static_cast<std::size_t>(planes.height)) {
        scratch.rows.assign(static_cast<std::size_t>(planes.height), {});
        scratch.first_summed = scratch.end_summed = 0;
    }
    std::fill(scratch.rows.begin() + scratch.first_summed, scratch.rows.begin() + scratch.end_summed, PlaneRow{});
    scratch.first_summed = planes.first_written;
    scratch.end_summed = planes.end_written;
    unsigned indices = 0;
    bool background = planes.first_written > 0 || planes.end_written < planes.height;
    for (int y = planes.first_written; y < planes.end_written; ++y) {
        PlaneRow& row = scratch.rows[static_cast<std::size_t>(y)];
        const RowExtent written = planes.written[static_cast<std::size_t>(y)];
        const std::uint32_t* const words = row_words(planes, y);
        const int first = first_lit(words, written.begin, written.end);
        if (first >= written.end) {
            background = true;
            continue;
        }
        const int last = last_lit(words, first, written.end - 1);
        row.any = or_of(words, first, last);
        row.extent = {pc::PIXELS_PER_ADDRESS * first, pc::PIXELS_PER_ADDRESS * (last + 1)};
        // The words outside the extent are 0: eight pixels of index 0 each.
        if (first > 0 || last + 1 < addresses) background = true;
        for (int a = first; !background && a <= last; ++a) background = lit_pixels(words[a]) != PLANE_BYTE;
        if (const int plane = only_plane(row.any); plane >= 0) {
            indices |= 1u << (1u << plane);
            continue;
        }
        for (int a = first; a <= last; ++a)
            if (words[a] != 0) indices |= indices_of(words[a]);
    }
    return static_cast<std::uint16_t>(indices | (background ? 1u << BACKGROUND : 0));
}

void write_plane_band(const pc::Planes& planes, const BandColours& colours, const int* row_of, int count,
                      PlaneBandScratch& scratch, std::vector<std::uint8_t>& bits, SixelWriter& writer) {
    // Where index 0 is ink, every pixel may be.
    const bool background_is_ink = colours.register_of[BACKGROUND] != BACKGROUND;
    // The band's rows (in order) all above the rows written or all below.
    if (!background_is_ink && (row_of[0] >= scratch.end_summed || row_of[count - 1] < scratch.first_summed)) return;
    BandSources band = band_sources(row_of, count, planes.width, [&](int y) {
        return background_is_ink ? RowExtent{0, planes.width} : scratch.rows[static_cast<std::size_t>(y)].extent;
    });
    if (band.count == 0) return;
    std::uint32_t any = 0;
    for (std::size_t i = 0; i < band.count; ++i) any |= scratch.rows[static_cast<std::size_t>(band.sources[i])].any;
    const int plane = background_is_ink ? -1 : only_plane(any);
    if (plane >= 0) {
        // The band's ink all shows one index: its lit pixels are the plane's bits.
        const int reg = colours.register_of[1u << plane];
        if (reg == BACKGROUND) return;
        PlaneRows rows{};
        for (std::size_t i = 0; i < band.count; ++i) {
            const auto* const bytes = reinterpret_cast<const std::uint8_t*>(row_words(planes, band.sources[i]));
            // Plane p's byte is byte p of the word in memory.
            static_assert(std::endian::native == std::endian::little);
            rows.bytes[i] = bytes + plane;
            rows.bits[i] = band.rows[i].bits;
        }
        const int first = band.span.begin / pc::PIXELS_PER_ADDRESS, end = band.span.end / pc::PIXELS_PER_ADDRESS;
        switch (band.count) {
            case 1: plane_sixels<1>(rows, first, end, bits.data()); break;
            case 2: plane_sixels<2>(rows, first, end, bits.data()); break;
            case 3: plane_sixels<3>(rows, first, end, bits.data()); break;
            case 4: plane_sixels<4>(rows, first, end, bits.data()); break;
            case 5: plane_sixels<5>(rows, first, end, bits.data()); break;
            default: plane_sixels<PIXEL_ROWS_PER_BAND>(rows, first, end, bits.data()); break;
        }
        writer.ink(reg, bits.data(), band.span);
        return;
    }
    // Otherwise the rows as palette indices, read as a screen's are.
    const auto width = static_cast<std::size_t>(planes.width);
    scratch.decoded.resize(width * PIXEL_ROWS_PER_BAND);
    for (std::size_t i = 0; i < band.count; ++i) {
        std::uint8_t* const pixels = scratch.decoded.data() + i * width;
        const std::uint32_t* const words = row_words(planes, band.sources[i]);
        const RowExtent extent = band.rows[i].extent;
        for (int a = extent.begin / pc::PIXELS_PER_ADDRESS; a < extent.end / pc::PIXELS_PER_ADDRESS; ++a) {
            const std::uint64_t eight = pc::eight_pixels(words[a]);
            std::memcpy(pixels + pc::PIXELS_PER_ADDRESS * a, &eight, sizeof eight);
        }
        band.rows[i].pixels = pixels;
    }
    write_band_ink(colours, std::span(band.rows.data(), band.count), band.span, bits, writer);
}

}  // namespace term
