#include "sixel_ink.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace term {

namespace {

constexpr std::size_t PALETTE_SIZE = 16;
constexpr std::uint64_t EVERY_BYTE_ONE = 0x0101010101010101;
constexpr std::uint64_t EVERY_BYTE_LOW_SEVEN = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t EVERY_BYTE_HIGH = 0x8080808080808080;

// 0xFF in each byte of eight that is not 0, 0 in the others.
std::uint64_t lit_bytes(std::uint64_t eight) {
    const std::uint64_t high = (((eight & EVERY_BYTE_LOW_SEVEN) + EVERY_BYTE_LOW_SEVEN) | eight) & EVERY_BYTE_HIGH;
    return (high >> 7) * 0xFF;
}

// Sets bit k of each column's sixel where band row k passes `test`.
template <typename Test>
void or_rows_into_bits(const BandColours& colours, std::span<const BandRow> rows, RowExtent span, std::uint8_t* bits,
                       Test test) {
    std::array<std::uint8_t, PALETTE_SIZE> passes;
    for (std::size_t index = 0; index < passes.size(); ++index)
        passes[index] = test(colours.register_of[index]) ? 0xFF : 0;
    // When the background fails and every other index the image uses
    // passes, the pixels that pass are the ones that are not index 0.
    bool lit_pass = passes[BACKGROUND] == 0;
    for (std::size_t index = 1; index < passes.size(); ++index)
        if (colours.indices & (1u << index)) lit_pass = lit_pass && passes[index] == 0xFF;
    std::fill(bits + span.begin, bits + span.end, 0);
    for (const BandRow& r : rows) {
        const std::uint8_t* const pixels = r.pixels;
        int x = r.extent.begin;
        if (passes[BACKGROUND] == 0) {
            // Eight pixels at a time over the black background.
            const std::uint64_t row_bits = r.bits * EVERY_BYTE_ONE;
            for (std::uint64_t eight = 0; x + 8 <= r.extent.end; x += 8) {
                std::memcpy(&eight, pixels + x, sizeof eight);
                if (eight == 0) continue;
                if (lit_pass) {
                    std::uint64_t sixels;
                    std::memcpy(&sixels, bits + x, sizeof sixels);
                    sixels |= lit_bytes(eight) & row_bits;
                    std::memcpy(bits + x, &sixels, sizeof sixels);
                    continue;
                }
                for (int i = x; i < x + 8; ++i)
                    bits[i] = static_cast<std::uint8_t>(bits[i] | (passes[pixels[i] & 0x0F] & r.bits));
            }
        }
        for (; x < r.extent.end; ++x) bits[x] = static_cast<std::uint8_t>(bits[x] | (passes[pixels[x] & 0x0F] & r.bits));
    }
}

// The ink registers the band uses; `bits` gets the band's sixels of all
// its ink together, which is the answer when there is one colour.
std::uint32_t ink_in_band(const BandColours& colours, std::span<const BandRow> rows, RowExtent span,
                          std::uint8_t* bits) {
    if (rows.empty()) return 0;
    or_rows_into_bits(colours, rows, span, bits, [](std::uint8_t reg) { return reg != BACKGROUND; });
    std::uint8_t any = 0;
    for (int x = span.begin; x < span.end; ++x) any |= bits[x];
    if (any == 0) return 0;
    if (colours.single_ink) return 1u << ONLY_INK;
    std::uint32_t present = 0;
    for (const BandRow& r : rows)
        for (int x = r.extent.begin; x < r.extent.end; ++x) present |= 1u << colours.register_of[r.pixels[x] & 0x0F];
    return present & ~(1u << BACKGROUND);
}

}  // namespace

void write_band_ink(const BandColours& colours, std::span<const BandRow> rows, RowExtent span,
                    std::vector<std::uint8_t>& bits, SixelWriter& writer) {
    std::uint8_t* const sixels = bits.data();
    const std::uint32_t present = ink_in_band(colours, rows, span, sixels);
    if (present == 0) return;
    if (std::has_single_bit(present)) {
        writer.ink(std::countr_zero(present), sixels, span);
        return;
    }
    for (std::uint32_t left = present; left != 0;) {
        const int next = std::countr_zero(left);
        left &= ~(1u << next);
        or_rows_into_bits(colours, rows, span, sixels, [next](std::uint8_t reg) { return reg == next; });
        writer.ink(next, sixels, span);
    }
}

}  // namespace term
