#include "screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "adapter_state.h"

namespace pc {

namespace {

constexpr Rgb MONO_FOREGROUND{0xAA, 0xAA, 0xAA};
constexpr Rgb MONO_BRIGHT{0xFF, 0xFF, 0xFF};
constexpr std::array<Rgb, 4> CGA_FOUR{{{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};

constexpr std::uint64_t EVERY_BYTE_ONE = 0x0101010101010101, EVERY_BYTE_HIGH = 0x8080808080808080;

bool has_zero_byte(std::uint64_t bytes) { return ((bytes - EVERY_BYTE_ONE) & ~bytes & EVERY_BYTE_HIGH) != 0; }

// The indices other than 0 that the eight pixels of an address show.
// Mostly they show one colour on the background: every plane's byte then
// holds either all the lit pixels or none, and the planes that are not
// empty make the colour. Otherwise each pixel is looked at.
std::uint16_t lit_indices(std::uint32_t planes, std::uint64_t eight) {
    std::uint32_t folded = planes | planes >> 16;
    folded |= folded >> 8;
    const std::uint32_t lit = folded & 0xFF;
    // Bit 8p: plane p's byte is not empty.
    std::uint32_t filled = planes | planes >> 4;
    filled |= filled >> 2;
    filled = (filled | filled >> 1) & EVERY_PLANE;
    // Bit 8p moved to bit 21 + p: no two of the products overlap.
    const std::uint32_t colour = (filled * 0x00204081u) >> 21 & 0x0F;
    if (planes == ((lit * EVERY_PLANE) & PLANE_BYTES[colour])) return static_cast<std::uint16_t>(1u << colour);
    unsigned indices = 0;
    for (int i = 0; i < PIXELS_PER_ADDRESS; ++i) indices |= 1u << ((eight >> (8 * i)) & 0x0F);
    return static_cast<std::uint16_t>(indices & ~1u);
}

// What decoding a row found: the indices other than 0, and whether index 0
// is there too.
struct RowFindings {
    unsigned indices = 0;
    bool background = false;
};

// The leftmost n pixels of an address in each plane, n from 0 to 7.
constexpr std::array<std::uint32_t, 8> PLANE_BYTES_FROM_LEFT{0x00000000, 0x80808080, 0xC0C0C0C0, 0xE0E0E0E0,
                                                             0xF0F0F0F0, 0xF8F8F8F8, 0xFCFCFCFC, 0xFEFEFEFE};

// The one plane that holds anything in `planes`, or -1.
int only_plane(std::uint32_t planes) {
    for (int p = 0; p < PLANES; ++p)
        if ((planes & ~PLANE_BYTES[1u << p]) == 0) return p;
    return -1;
}

// One row from the words of its addresses. Only addresses that hold lit
// pixels are decoded: the row's pixels are index 0 elsewhere already. The
// extent comes from the first and last of them.
void decode_row(const std::uint32_t* words, int width, std::uint8_t* row, RowExtent& extent, RowFindings& found) {
    const auto whole = static_cast<std::size_t>(width / PIXELS_PER_ADDRESS);
    const int rest = width % PIXELS_PER_ADDRESS;
    std::uint32_t any = 0;
    std::size_t first = 0, last = 0, lit = 0;
    auto decode = [&](std::uint32_t planes, std::size_t b, std::size_t count) {
        any |= planes;
        if (lit++ == 0) first = b;
        last = b;
        const std::uint64_t eight = eight_pixels(planes);
        std::memcpy(row + PIXELS_PER_ADDRESS * b, &eight, count);
        const std::uint64_t past_end = count == PIXELS_PER_ADDRESS ? 0 : ~std::uint64_t{0} << (8 * count);
        if (!found.background) found.background = has_zero_byte(eight | past_end);
    };
    for (std::size_t b = 0; b < whole; ++b)
        if (const std::uint32_t planes = words[b]) decode(planes, b, PIXELS_PER_ADDRESS);
    // The last address of a row may hold pixels past its end.
    const std::uint32_t last_word = rest == 0 ? 0 : words[whole] & PLANE_BYTES_FROM_LEFT[rest];
    if (last_word != 0) decode(last_word, whole, static_cast<std::size_t>(rest));
    // An address with no lit pixel shows eight of the background.
    if (lit < whole + (rest == 0 ? 0 : 1)) found.background = true;
    if (any == 0) return;
    auto word = [&](std::size_t b) { return b < whole ? words[b] : last_word; };
    extent.begin = static_cast<int>(PIXELS_PER_ADDRESS * first) + std::countr_zero(eight_pixels(word(first))) / 8;
    extent.end = static_cast<int>(PIXELS_PER_ADDRESS * (last + 1)) - std::countl_zero(eight_pixels(word(last))) / 8;
    // When a single plane holds the row's lit pixels they all show its
    // index; otherwise each lit address is looked at again.
    const int plane = only_plane(any);
    if (plane >= 0) {
        found.indices |= 1u << (1u << plane);
        return;
    }
    for (std::size_t b = first; b <= last; ++b)
        if (const std::uint32_t planes = word(b)) found.indices |= lit_indices(planes, eight_pixels(planes));
}

// The colours the indices of a planar mode show: the attribute
// controller's, or on a monochrome display its two intensities.
std::array<Rgb, 16> planar_palette(const AdapterState& s) {
    std::array<Rgb, 16> palette{};
    if (s.model->display == Display::monochrome) {
        palette[1] = palette[3] = MONO_FOREGROUND;
        palette[4] = palette[5] = palette[7] = MONO_BRIGHT;
        return palette;
    }
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = ega_colour(s.palette[i]);
    return palette;
}

// Eight bytes from `bytes`, the first in the low byte.
std::uint64_t eight_bytes(const std::uint8_t* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    return eight;
}

struct Stretches {
    std::size_t first, last;
};

// The first and the last of the stretches `first` to `last` that were
// written to, the first past the last when none was, eight flags at a time.
Stretches written_stretches_among_many(const std::vector<std::uint8_t>& written, std::size_t first, std::size_t last) {
    constexpr std::size_t AT_ONCE = sizeof(std::uint64_t);
    while (first + AT_ONCE <= last + 1 && eight_bytes(written.data() + first) == 0) first += AT_ONCE;
    while (first <= last && !written[first]) ++first;
    while (last >= first + AT_ONCE && eight_bytes(written.data() + last + 1 - AT_ONCE) == 0) last -= AT_ONCE;
    while (last > first && !written[last]) --last;
    return {first, last};
}

// The same; where they are eight at most, as a row of every mode here is,
// their flags are read at once.
inline Stretches written_stretches(const std::vector<std::uint8_t>& written, std::size_t first, std::size_t last) {
    constexpr std::size_t AT_ONCE = sizeof(std::uint64_t);
    if (last - first >= AT_ONCE || first + AT_ONCE > written.size())
        return written_stretches_among_many(written, first, last);
    const std::uint64_t among = ~std::uint64_t{0} >> (8 * (AT_ONCE - 1 - (last - first)));
    const std::uint64_t flags = eight_bytes(written.data() + first) & among;
    if (flags == 0) return {1, 0};
    return {first + static_cast<std::size_t>(std::countr_zero(flags)) / 8,
            first + (AT_ONCE * 8 - 1 - static_cast<std::size_t>(std::countl_zero(flags))) / 8};
}

// Whether nothing was written to the planes from address `begin` up to
// `end` since they were last zeroed.
bool unwritten(const AdapterState& s, std::size_t begin, std::size_t end) {
    const Stretches w = written_stretches(s.written, begin >> STRETCH_SHIFT, (end - 1) >> STRETCH_SHIFT);
    return w.first > w.last;
}

// Decodes each row from its addresses, first clearing what the capture
// before left in the screen's pixels (its extents), and finds the indices
// and the extents meanwhile.
void decode_planar(const AdapterState& s, Screen& out) {
    const VideoMode& m = s.mode;
    const std::size_t plane_mask = s.planes.size() - 1;  // a power of two less one
    const auto addresses = static_cast<std::size_t>((m.width + PIXELS_PER_ADDRESS - 1) / PIXELS_PER_ADDRESS);
    std::vector<std::uint32_t> wrapped;
    RowFindings found;
    for (int y = 0; y < m.height; ++y) {
        std::uint8_t* const row = out.pixels.data() + static_cast<std::size_t>(y) * m.width;
        RowExtent& extent = out.extents[static_cast<std::size_t>(y)];
        if (!extent.empty()) std::fill(row + extent.begin, row + extent.end, 0);
        extent = {};
        // A line past the end of a small card's memory wraps around.
        const std::size_t line = static_cast<std::size_t>(y) * m.bytes_per_line;
        const std::uint32_t* words = s.planes.data() + line;
        if (line + addresses <= s.planes.size() && unwritten(s, line, line + addresses)) {
            // Nothing was written to the row since it was last zeroed: all index 0.
            found.background = true;
            continue;
        }
        if (line + addresses > s.planes.size()) {
            wrapped.resize(addresses);
            for (std::size_t b = 0; b < addresses; ++b) wrapped[b] = s.planes[(line + b) & plane_mask];
            words = wrapped.data();
        }
        decode_row(words, m.width, row, extent, found);
    }
    out.indices = static_cast<std::uint16_t>(found.indices | (found.background ? 1u : 0u));
    out.palette = planar_palette(s);
}

void decode_packed(const AdapterState& s, Screen& out) {
    const VideoMode& m = s.mode;
    const MemoryWindow* window = packed_window(*s.model, m.segment);
    const std::size_t base = window ? window->start : 0;
    const int per_byte = 8 / m.bits_per_pixel;
    for (int y = 0; y < m.height; ++y) {
        const std::size_t line = base + 0x2000u * static_cast<std::size_t>(y % m.banks) +
                                 static_cast<std::size_t>(y / m.banks * m.bytes_per_line);
        for (int x = 0; x < m.width; ++x) {
            const std::uint8_t byte = s.packed[(line + static_cast<std::size_t>(x / per_byte)) % s.packed.size()];
            const int shift = (per_byte - 1 - x % per_byte) * m.bits_per_pixel;
            out.pixels[static_cast<std::size_t>(y) * m.width + x] =
                static_cast<std::uint8_t>((byte >> shift) & ((1 << m.bits_per_pixel) - 1));
        }
    }
    if (m.bits_per_pixel == 2)
        for (int i = 0; i < 4; ++i) out.palette[i] = CGA_FOUR[i];
    else
        out.palette[1] = s.model->display == Display::monochrome ? MONO_FOREGROUND : MONO_BRIGHT;
}

}  // namespace

Rgb ega_colour(std::uint8_t value) {
    auto channel = [value](int high_bit, int low_bit) {
        return static_cast<std::uint8_t>(0xAA * ((value >> high_bit) & 1) + 0x55 * ((value >> low_bit) & 1));
    };
    return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

Screen capture_screen() {
    Screen out;
    capture_screen(out);
    return out;
}

void capture_screen(Screen& out) {
    AdapterState& s = adapter_state();
    settle_memory(s);
    out.texts = s.texts;
    if (s.mode.layout == MemoryLayout::text) {
        out.graphics = false;
        out.width = out.height = 0;
        out.pixels.clear();
        out.extents.clear();
        out.indices = 0;
        return;
    }
    const VideoMode& m = s.mode;
    const std::size_t size = static_cast<std::size_t>(m.width) * m.height;
    if (!out.graphics || out.width != m.width || out.height != m.height || out.pixels.size() != size ||
        out.extents.size() != static_cast<std::size_t>(m.height)) {
        out.pixels.assign(size, 0);
        out.extents.assign(static_cast<std::size_t>(m.height), {});
    }
    out.graphics = true;
    out.width = m.width;
    out.height = m.height;
    out.palette = {};
    if (m.layout == MemoryLayout::planar) {
        decode_planar(s, out);
        return;
    }
    decode_packed(s, out);
    summarise_pixels(out);
}

bool capture_planes(Planes& out) {
    AdapterState& s = adapter_state();
    const VideoMode& m = s.mode;
    if (m.layout != MemoryLayout::planar || m.width % PIXELS_PER_ADDRESS != 0) return false;
    const auto addresses = static_cast<std::size_t>(m.width / PIXELS_PER_ADDRESS);
    const auto stride = static_cast<std::size_t>(m.bytes_per_line);
    if (static_cast<std::size_t>(m.height - 1) * stride + addresses > s.planes.size()) return false;
    settle_memory(s);
    out.width = m.width;
    out.height = m.height;
    out.words = s.planes.data();
    out.stride = stride;
    out.palette = planar_palette(s);
    const auto height = static_cast<std::size_t>(m.height);
    if (out.written.size() != height) {
        out.written.assign(height, {});
        out.first_written = out.end_written = 0;
    }
    // The rows the capture before found written are cleared, then those
    // between the first stretch written and the last are looked at.
    std::fill(out.written.begin() + out.first_written, out.written.begin() + out.end_written, RowExtent{});
    out.first_written = out.end_written = 0;
    const Stretches screen =
        written_stretches_among_many(s.written, 0, ((height - 1) * stride + addresses - 1) >> STRETCH_SHIFT);
    if (screen.first > screen.last) return true;
    const std::size_t first_row = (screen.first << STRETCH_SHIFT) / stride;
    const std::size_t end_row = std::min(height, (((screen.last + 1) << STRETCH_SHIFT) - 1) / stride + 1);
    out.first_written = static_cast<int>(first_row);
    out.end_written = static_cast<int>(end_row);
    // Each row's stretch, from its first written stretch to its last.
    for (std::size_t y = first_row; y < end_row; ++y) {
        const std::size_t line = y * stride, end = line + addresses;
        const auto [first, last] = written_stretches(s.written, line >> STRETCH_SHIFT, (end - 1) >> STRETCH_SHIFT);
        if (first > last) continue;
        out.written[y] = {static_cast<int>(std::max(first << STRETCH_SHIFT, line) - line),
                          static_cast<int>(std::min((last + 1) << STRETCH_SHIFT, end) - line)};
    }
    return true;
}

void summarise_pixels(Screen& screen) {
    const auto width = static_cast<std::size_t>(std::max(screen.width, 0));
    screen.extents.assign(static_cast<std::size_t>(std::max(screen.height, 0)), {});
    unsigned indices = 0;
    for (std::size_t y = 0; y < screen.extents.size(); ++y) {
        const std::uint8_t* const row = screen.pixels.data() + y * width;
        RowExtent& extent = screen.extents[y];
        for (std::size_t x = 0; x < width; ++x) {
            indices |= 1u << (row[x] & 0x0F);
            if (row[x] == 0) continue;
            if (extent.empty()) extent.begin = static_cast<int>(x);
            extent.end = static_cast<int>(x) + 1;
        }
    }
    screen.indices = static_cast<std::uint16_t>(indices);
}

}  // namespace pc
