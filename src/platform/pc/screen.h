// The picture the emulated adapter shows right now, as the monitor would.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One visible screen: a palette index per pixel, row after row, and the
// colour each index shows. In text mode there is no picture to show.
struct Screen {
    bool graphics = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 16> palette{};
};

// The 8-bit RGB colour of a 6-bit EGA colour value (rgbRGB).
Rgb ega_colour(std::uint8_t value);

// The adapter's visible screen, decoded from its memory and registers.
Screen capture_screen();

// Fills `out` (resized to the screen) with the screen as RGB triples.
void screen_rgb(const Screen& screen, std::vector<std::uint8_t>& out);

}  // namespace pc
