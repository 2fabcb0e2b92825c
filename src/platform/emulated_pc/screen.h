// The picture the emulated adapter shows right now, as the monitor would.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace pc {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A line of text the program drew: where it starts, its baseline, its
// height from cap line to descender in pixels, its palette entry, its text.
struct ShownText {
    int x = 0;
    int baseline = 0;
    int height = 0;
    int colour = 0;
    std::string text;
    friend bool operator==(const ShownText&, const ShownText&) = default;
};

// The columns of a row from its first to its last pixel that is not index 0
// (the background a screen is cleared to); empty for a row all of index 0.
struct RowExtent {
    int begin = 0;
    int end = 0;
    bool empty() const { return begin >= end; }
    friend bool operator==(const RowExtent&, const RowExtent&) = default;
};

// One visible screen: a palette index (0 to 15) per pixel, row after row,
// the colour each index shows, which indices the pixels use, each row's
// extent, and the lines of text drawn on it since it was last cleared, in
// the order they were drawn. In text mode there is no picture to show.
struct Screen {
    bool graphics = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 16> palette{};
    std::uint16_t indices = 0;        // bit i: some pixel shows index i
    std::vector<RowExtent> extents;   // one per row
    std::vector<ShownText> texts;
};

// The 8-bit RGB colour of a 6-bit EGA colour value (rgbRGB).
Rgb ega_colour(std::uint8_t value);

// The adapter's visible screen, decoded from its memory and registers in
// one pass that also finds the indices in use and the rows' extents.
Screen capture_screen();

// The same into `screen`, reusing its memory, for a host that shows one
// frame after another: `screen` is new or as an earlier capture left it.
void capture_screen(Screen& screen);

// A planar mode's screen as the card's memory holds it, for a host that
// reads the planes itself rather than have every pixel decoded first. Row
// y's addresses start at `words + y * stride`, `width / 8` of them,
// each the eight pixels of one address: the byte of plane p in bits 8p to
// 8p + 7 of its word, the leftmost pixel in bit 7 of each byte, and bit p
// of a pixel's palette index from plane p. Only the addresses of a row's
// `written` stretch may hold anything but zeros: nobody wrote to the
// others since the planes were last cleared; the rows from `first_written`
// up to `end_written` hold every row whose stretch is not empty. The words
// are the card's own memory, good until the program next runs.
struct Planes {
    int width = 0;
    int height = 0;
    const std::uint32_t* words = nullptr;
    std::size_t stride = 0;
    std::vector<RowExtent> written;  // one per row, in addresses
    int first_written = 0;
    int end_written = 0;
    std::array<Rgb, 16> palette{};
};

// The adapter's visible screen as its planes, into `planes` (reusing its
// memory), when it is in a planar mode whose every row lies within its
// memory and whose rows are whole addresses. False otherwise, `planes`
// untouched: text, the packed modes of the CGA and Hercules cards, a mode
// too large for a small card's memory, whose lines wrap around;
// capture_screen decodes those.
bool capture_planes(Planes& planes);

// The pixels one address of the planes holds.
inline constexpr int PIXELS_PER_ADDRESS = 8;

// One plane's byte of an address spread over the address's eight pixels:
// byte i of the entry is 1 where pixel i has the plane's bit, 0 elsewhere,
// the leftmost pixel (bit 7) first.
constexpr std::array<std::uint64_t, 256> spread_plane_byte() {
    std::array<std::uint64_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (0x80 >> bit)) table[byte] |= std::uint64_t{1} << (8 * bit);
    return table;
}
inline constexpr std::array<std::uint64_t, 256> PLANE_BYTE_PIXELS = spread_plane_byte();

// The eight pixels of one address of the planes: byte i of the result is
// the palette index of pixel i, the leftmost first.
constexpr std::uint64_t eight_pixels(std::uint32_t word) {
    return PLANE_BYTE_PIXELS[word & 0xFF] | PLANE_BYTE_PIXELS[word >> 8 & 0xFF] << 1 |
           PLANE_BYTE_PIXELS[word >> 16 & 0xFF] << 2 | PLANE_BYTE_PIXELS[word >> 24] << 3;
}

// Sets `indices` and `extents` from the pixels, for a screen made or
// changed by other means than a capture.
void summarise_pixels(Screen& screen);

}  // namespace pc
