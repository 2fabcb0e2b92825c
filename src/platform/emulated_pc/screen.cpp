#include "screen.h"

#include "adapter_state.h"

namespace pc {

namespace {

constexpr Rgb MONO_FOREGROUND{0xAA, 0xAA, 0xAA};
constexpr Rgb MONO_BRIGHT{0xFF, 0xFF, 0xFF};
constexpr std::array<Rgb, 4> CGA_FOUR{{{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};

// Each byte of a plane, spread to eight bytes of 0 or 1, leftmost pixel first.
constexpr std::array<std::uint64_t, 256> spread_bits() {
    std::array<std::uint64_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (0x80 >> bit)) table[byte] |= std::uint64_t{1} << (8 * bit);
    return table;
}

constexpr std::array<std::uint64_t, 256> SPREAD = spread_bits();

// The eight pixels of one address: bit 7 - i of each plane's byte makes
// bit p of pixel i.
std::uint64_t eight_pixels(std::uint32_t planes) {
    return SPREAD[plane_byte(planes, 0)] | SPREAD[plane_byte(planes, 1)] << 1 | SPREAD[plane_byte(planes, 2)] << 2 |
           SPREAD[plane_byte(planes, 3)] << 3;
}

void decode_planar(const AdapterState& s, Screen& out) {
    const VideoMode& m = s.mode;
    const std::size_t plane_mask = s.planes.size() - 1;  // a power of two less one
    const std::size_t whole_bytes = static_cast<std::size_t>(m.width) / 8;
    const int rest = m.width % 8;
    for (int y = 0; y < m.height; ++y) {
        std::uint8_t* row = out.pixels.data() + static_cast<std::size_t>(y) * m.width;
        const std::size_t line = static_cast<std::size_t>(y) * m.bytes_per_line;
        for (std::size_t b = 0; b < whole_bytes; ++b) {
            const std::uint32_t planes = s.planes[(line + b) & plane_mask];
            const std::uint64_t eight = planes == 0 ? 0 : eight_pixels(planes);
            for (int i = 0; i < 8; ++i) row[8 * b + i] = static_cast<std::uint8_t>(eight >> (8 * i));
        }
        const std::uint64_t eight = rest == 0 ? 0 : eight_pixels(s.planes[(line + whole_bytes) & plane_mask]);
        for (int i = 0; i < rest; ++i) row[8 * whole_bytes + i] = static_cast<std::uint8_t>(eight >> (8 * i));
    }
    for (int i = 0; i < 16; ++i) out.palette[i] = ega_colour(s.palette[i]);
    if (s.kind == AdapterKind::ega_mono) {
        out.palette = {};
        out.palette[1] = out.palette[3] = MONO_FOREGROUND;
        out.palette[4] = out.palette[5] = out.palette[7] = MONO_BRIGHT;
    }
}

void decode_packed(const AdapterState& s, Screen& out) {
    const VideoMode& m = s.mode;
    const std::uint32_t base = (m.segment == 0xB800 && s.kind == AdapterKind::hercules) ? 0x8000 : 0;
    const int per_byte = 8 / m.bits_per_pixel;
    for (int y = 0; y < m.height; ++y) {
        const std::uint32_t line = base + 0x2000u * static_cast<std::uint32_t>(y % m.banks) +
                                   static_cast<std::uint32_t>(y / m.banks * m.bytes_per_line);
        for (int x = 0; x < m.width; ++x) {
            const std::uint8_t byte = s.packed[(line + static_cast<std::uint32_t>(x / per_byte)) % s.packed.size()];
            const int shift = (per_byte - 1 - x % per_byte) * m.bits_per_pixel;
            out.pixels[static_cast<std::size_t>(y) * m.width + x] =
                static_cast<std::uint8_t>((byte >> shift) & ((1 << m.bits_per_pixel) - 1));
        }
    }
    if (m.bits_per_pixel == 2)
        for (int i = 0; i < 4; ++i) out.palette[i] = CGA_FOUR[i];
    else
        out.palette[1] = s.kind == AdapterKind::hercules ? MONO_FOREGROUND : MONO_BRIGHT;
}

}  // namespace

Rgb ega_colour(std::uint8_t value) {
    auto channel = [value](int high_bit, int low_bit) {
        return static_cast<std::uint8_t>(0xAA * ((value >> high_bit) & 1) + 0x55 * ((value >> low_bit) & 1));
    };
    return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

Screen capture_screen() {
    AdapterState& s = adapter_state();
    settle(s);
    Screen out;
    if (s.mode.layout == MemoryLayout::text) return out;
    out.graphics = true;
    out.width = s.mode.width;
    out.height = s.mode.height;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    if (s.mode.layout == MemoryLayout::planar)
        decode_planar(s, out);
    else
        decode_packed(s, out);
    out.texts = s.texts;
    return out;
}

}  // namespace pc
