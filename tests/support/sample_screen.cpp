/*
 * Builds screens in memory without running a program. Each starts as black_screen's blank one with
 * its palette, and strokes are then set pixel by pixel through plot_line, which clips to the
 * screen. plot_line leaves the screen's summary alone, so the functions offered outside call
 * summarise_pixels once after their last change; any new one that writes pixels has to do the
 * same.
 */
#include "sample_screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace term::sample {

namespace {

// Both ends are drawn, and are counted from the glyph's top left corner.
struct Segment {
    int x0, y0, x1, y1;
};

// Letter shapes on a 16 x 32 box; each stroke is drawn twice, two pixels apart.
constexpr int GLYPH_WIDTH = 16;
constexpr int GLYPH_HEIGHT = 32;
// With the second stroke a shape reaches column 18, so three blank columns are left before the
// next letter.
constexpr int ADVANCE = 22;
// The most rows from one line's top to the next; saying_screen takes less when the screen is low.
constexpr int LINE_PITCH = 60;
constexpr int LINES = 5;
constexpr int STROKE_GAP = 2;

const std::array<std::vector<Segment>, 8> GLYPHS{{
    {{0, 32, 8, 0}, {8, 0, 16, 32}, {4, 18, 12, 18}},                           // A
    {{0, 0, 0, 32}, {0, 0, 16, 0}, {0, 16, 12, 16}, {0, 32, 16, 32}},           // E
    {{0, 0, 0, 32}, {16, 0, 16, 32}, {0, 16, 16, 16}},                          // H
    {{5, 0, 11, 0}, {11, 0, 16, 8}, {16, 8, 16, 24}, {16, 24, 11, 32},          // O
     {11, 32, 5, 32}, {5, 32, 0, 24}, {0, 24, 0, 8}, {0, 8, 5, 0}},
    {{16, 2, 8, 0}, {8, 0, 0, 8}, {0, 8, 16, 24}, {16, 24, 8, 32}, {8, 32, 0, 30}},  // S
    {{0, 0, 8, 32}, {8, 32, 16, 0}},                                            // V
    {{0, 0, 16, 32}, {16, 0, 0, 32}},                                           // X
    {{0, 0, 16, 0}, {8, 0, 8, 32}},                                             // T
}};

constexpr std::array<std::string_view, LINES> TEXT{
    "A CLEAN DESK IS A SIGN OF A",
    "CLUTTERED DRAWER AND OF A",
    "MIND THAT HAS GIVEN UP ON",
    "EVERYTHING ELSE IN THE",
    "WORLD OF PAPER AND PENS",
};

// Bresenham's line, both ends included. Each pixel is clipped by itself, so the ends may lie off
// the screen and the visible part keeps its slope.
void plot_line(pc::Screen& s, int x0, int y0, int x1, int y1, std::uint8_t index) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
        if (x0 >= 0 && y0 >= 0 && x0 < s.width && y0 < s.height)
            s.pixels[static_cast<std::size_t>(y0) * s.width + x0] = index;
        if (x0 == x1 && y0 == y1) return;
        // Both tests use the error from before either step, so one turn can move diagonally. From
        // (0, 0) to (2, 1) the pixels are (0, 0), (1, 1) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// The character's code modulo 8 picks the shape, so 'A' (65) takes slot 1 and letters eight apart
// look the same.
void draw_glyph(pc::Screen& s, int left, int top, char letter) {
    for (const Segment& g : GLYPHS[static_cast<unsigned char>(letter) % GLYPHS.size()]) {
        // The second stroke is moved across the line's direction; moved along it, the two would
        // mostly cover each other.
        const bool steep = std::abs(g.y1 - g.y0) > std::abs(g.x1 - g.x0);
        const int dx = steep ? STROKE_GAP : 0, dy = steep ? 0 : STROKE_GAP;
        plot_line(s, left + g.x0, top + g.y0, left + g.x1, top + g.y1, 1);
        plot_line(s, left + g.x0 + dx, top + g.y0 + dy, left + g.x1 + dx, top + g.y1 + dy, 1);
    }
}

}  // namespace

pc::Screen black_screen(int width, int height, pc::Rgb ink) {
    pc::Screen s;
    s.graphics = true;
    s.width = width;
    s.height = height;
    s.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    s.palette = {{{0, 0, 0},       {0, 0, 0xAA},    {0, 0xAA, 0},    {0, 0xAA, 0xAA},
                  {0xAA, 0, 0},    {0xAA, 0, 0xAA}, {0xAA, 0x55, 0}, {0xAA, 0xAA, 0xAA},
                  {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
                  {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}}};
    // This has to follow the palette's assignment, which would put blue back in slot 1.
    s.palette[1] = ink;
    pc::summarise_pixels(s);
    return s;
}

void draw_line(pc::Screen& s, int x0, int y0, int x1, int y1, std::uint8_t index) {
    plot_line(s, x0, y0, x1, y1, index);
    pc::summarise_pixels(s);
}

pc::Screen random_screen(int width, int height, unsigned seed, bool blue_background) {
    pc::Screen s = black_screen(width, height);
    if (blue_background) s.palette[0] = {0, 0, 0xAA};
    std::mt19937 random(seed);
    // Gives -4 to size + 3, so some strokes start just outside the screen and get clipped.
    auto coordinate = [&](int size) { return static_cast<int>(random() % static_cast<unsigned>(size + 8)) - 4; };
    const int lines = static_cast<int>(random() % 12);
    for (int i = 0; i < lines; ++i) {
        const int x = coordinate(width), y = coordinate(height);
        const int length = static_cast<int>(random() % 40);
        // Taking off half the length lets a stroke run either way: for length 39 each offset is
        // -23 to 23. The colour is 1 to 15, so no stroke is drawn in the background's index.
        plot_line(s, x, y, x + coordinate(length) - length / 2, y + coordinate(length) - length / 2,
                  static_cast<std::uint8_t>(1 + random() % 15));
    }
    // As many stray pixels as lines; index 0 is allowed here, so one may also make a hole in a
    // stroke.
    for (int i = 0; i < lines; ++i)
        s.pixels[random() % s.pixels.size()] = static_cast<std::uint8_t>(random() % 16);
    pc::summarise_pixels(s);
    return s;
}

pc::Screen saying_screen(int width, int height) {
    pc::Screen s = black_screen(width, height);
    const int pitch = std::min(LINE_PITCH, height / LINES);
    // Centres the block of lines. At height 200 the pitch is 40 and the first top 100 - 80 - 16 =
    // 4.
    const int first_top = height / 2 - (LINES - 1) * pitch / 2 - GLYPH_HEIGHT / 2;
    for (int line = 0; line < LINES; ++line) {
        const std::string_view text = TEXT[static_cast<std::size_t>(line)];
        // A line of 27 characters is 594 wide, so at width 640 it starts at 23. On narrow screens
        // this goes negative and plot_line clips the letters.
        const int left = width / 2 - static_cast<int>(text.size()) * ADVANCE / 2;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ') draw_glyph(s, left + static_cast<int>(i) * ADVANCE, first_top + line * pitch, text[i]);
    }
    pc::summarise_pixels(s);
    return s;
}

}  // namespace term::sample
