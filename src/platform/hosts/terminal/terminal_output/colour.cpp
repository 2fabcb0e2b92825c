/*
 * Matches colours to what a terminal can show and writes the sequences that select them.
 * foreground branches on the depth: direct colour sends the lifted colour itself, while both
 * palettes go through legible_entry, which scans a range of indices through a function giving each
 * one's colour. The nearest_ functions scan the same tables by distance alone, with no floor for
 * contrast. Nothing is kept between calls, so a caller has to track which colour is currently set.
 */
#include "colour.h"

#include <algorithm>
#include <limits>

#include "escape.h"
#include "legibility.h"

namespace term {

namespace {

constexpr int CUBE_FIRST = 16;
constexpr int CUBE_SIDE = 6;
constexpr int GREY_FIRST = 232;
constexpr int PALETTE_END = 256;
constexpr std::array<int, CUBE_SIDE> CUBE_LEVELS{0, 95, 135, 175, 215, 255};
constexpr int GREY_START = 8;
constexpr int GREY_STEP = 10;

int distance(pc::Rgb a, pc::Rgb b) {
    // Squared, since only the order matters; with channels up to 255 the sum is at most 195075,
    // well within an int.
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

bool is_black(pc::Rgb c) { return c == pc::Rgb{}; }

pc::Rgb ansi16_colour(int index) { return ANSI_COLOURS[static_cast<std::size_t>(index)]; }

// Of the entries [first, end) of a palette reaching `floor`, the one least
// beyond the hue tolerance and then nearest to the lifted colour.
int legible_entry(pc::Rgb colour, double floor, int first, int end, pc::Rgb (*entry)(int)) {
    const pc::Rgb target = lifted(colour, floor);
    // Also the answer when no entry reaches the floor, so the result is an index in the range
    // whatever the floor.
    int best = first;
    double best_hue = std::numeric_limits<double>::max();
    int best_distance = std::numeric_limits<int>::max();
    for (int i = first; i < end; ++i) {
        const pc::Rgb candidate = entry(i);
        if (contrast_on_black(candidate) < floor) continue;
        // Hue is measured from the original colour, distance from the lifted one. Entries 5 and 19
        // degrees away both score 0 and are settled by distance; one 25 degrees away scores 5 and
        // loses to them however near it is.
        const double beyond = std::max(hue_apart(colour, candidate) - HUE_TOLERANCE, 0.0);
        const int d = distance(target, candidate);
        if (beyond < best_hue || (beyond == best_hue && d < best_distance)) best = i, best_hue = beyond, best_distance = d;
    }
    return best;
}

}  // namespace

std::string_view black_background(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::direct: return "\x1b[0;48;2;0;0;0m";
        case ColourDepth::xterm256: return "\x1b[0;48;5;16m";
        case ColourDepth::ansi16:
        case ColourDepth::monochrome: break;
    }
    return "\x1b[0;40m";
}

std::array<pc::Rgb, 16> without_colour(std::array<pc::Rgb, 16> palette) {
    for (pc::Rgb& colour : palette)
        if (!is_black(colour)) colour = GREY;
    return palette;
}

pc::Rgb xterm256_colour(int index) {
    if (index >= GREY_FIRST) {
        // Runs from 8 at index 232 to 238 at 255, so it fits a byte.
        const auto level = static_cast<std::uint8_t>(GREY_START + GREY_STEP * (index - GREY_FIRST));
        return {level, level, level};
    }
    const int cube = index - CUBE_FIRST;
    auto level = [](int step) { return static_cast<std::uint8_t>(CUBE_LEVELS[static_cast<std::size_t>(step)]); };
    // The cube index read as three base-6 digits, red first: index 110 is 94 in the cube, digits
    // 2, 3, 4, so the colour is 135, 175, 215.
    return {level(cube / (CUBE_SIDE * CUBE_SIDE)), level(cube / CUBE_SIDE % CUBE_SIDE), level(cube % CUBE_SIDE)};
}

int nearest_ansi16(pc::Rgb colour) {
    int best = 0, best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(ANSI_COLOURS.size()); ++i) {
        const pc::Rgb candidate = ANSI_COLOURS[static_cast<std::size_t>(i)];
        // Black is often the closest to a dark colour and would hide it: {0, 0, 0x20} goes to the
        // dark grey 8 instead.
        if (is_black(candidate) && !is_black(colour)) continue;
        const int d = distance(colour, candidate);
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

int nearest_xterm256(pc::Rgb colour) {
    int best = CUBE_FIRST, best_distance = std::numeric_limits<int>::max();
    for (int i = CUBE_FIRST; i < PALETTE_END; ++i) {
        const pc::Rgb candidate = xterm256_colour(i);
        if (is_black(candidate) && !is_black(colour)) continue;
        const int d = distance(colour, candidate);
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

int legible_ansi16(pc::Rgb colour, double floor) {
    // Starts at 1 so that black is not a candidate, nor the fallback.
    return legible_entry(colour, floor, 1, static_cast<int>(ANSI_COLOURS.size()), ansi16_colour);
}

int legible_xterm256(pc::Rgb colour, double floor) {
    return legible_entry(colour, floor, CUBE_FIRST, PALETTE_END, xterm256_colour);
}

std::string foreground(pc::Rgb colour, ColourDepth depth, BrightAs bright, double floor) {
    constexpr int ANSI_NORMAL_COUNT = 8, ANSI_FOREGROUND = 30, ANSI_BRIGHT_FOREGROUND = 90;
    constexpr int BOLD = 1, NORMAL_INTENSITY = 22;
    std::string out;
    if (depth == ColourDepth::monochrome) return out;
    out = "\x1b[";
    if (depth == ColourDepth::direct) {
        const pc::Rgb c = lifted(colour, floor);
        out += "38;2;";
        append_number(out, c.r);
        out += ';';
        append_number(out, c.g);
        out += ';';
        append_number(out, c.b);
    } else if (depth == ColourDepth::xterm256) {
        out += "38;5;";
        append_number(out, legible_xterm256(colour, floor));
    } else {
        const int ansi = legible_ansi16(colour, floor);
        const bool bright_one = ansi >= ANSI_NORMAL_COUNT;
        if (bright == BrightAs::bold) {
            // Bold outlasts a change of colour, so a normal one has to cancel it: index 12 sends
            // "1;34", index 4 sends "22;34".
            append_number(out, bright_one ? BOLD : NORMAL_INTENSITY);
            out += ';';
            append_number(out, ANSI_FOREGROUND + ansi % ANSI_NORMAL_COUNT);
        } else {
            append_number(out, bright_one ? ANSI_BRIGHT_FOREGROUND + ansi - ANSI_NORMAL_COUNT : ANSI_FOREGROUND + ansi);
        }
    }
    out += 'm';
    return out;
}

}  // namespace term
