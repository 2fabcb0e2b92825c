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

// One visible screen: a palette index per pixel, row after row, and the
// colour each index shows, and the lines of text drawn on it since it was
// last cleared, in the order they were drawn. In text mode there is no
// picture to show.
struct Screen {
    bool graphics = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 16> palette{};
    std::vector<ShownText> texts;
};

// The 8-bit RGB colour of a 6-bit EGA colour value (rgbRGB).
Rgb ega_colour(std::uint8_t value);

// The adapter's visible screen, decoded from its memory and registers.
Screen capture_screen();

}  // namespace pc
