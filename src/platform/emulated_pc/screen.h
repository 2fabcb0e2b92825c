// The picture the emulated adapter shows right now, as the monitor would.
#pragma once

#include <array>
#include <cstdint>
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

// Sets `indices` and `extents` from the pixels, for a screen made or
// changed by other means than a capture.
void summarise_pixels(Screen& screen);

}  // namespace pc
