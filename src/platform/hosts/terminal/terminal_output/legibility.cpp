#include "legibility.h"

#include <algorithm>
#include <cmath>

namespace term {

namespace {

constexpr double FULL = 255.0;
constexpr double FLARE = 0.05;  // WCAG's allowance for the light around a screen

double linear(std::uint8_t channel) {
    const double c = channel / FULL;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t channel_of(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, FULL))); }

// The way from a colour to white, step 0 the colour itself: one step per
// level of its brightest channel up to full, then one per level of white
// mixed in.
struct WayToWhite {
    pc::Rgb colour;
    int brightest = std::max({colour.r, colour.g, colour.b});
    int steps() const { return static_cast<int>(FULL) - brightest + static_cast<int>(FULL); }

    pc::Rgb at(int step) const {
        const int to_full = static_cast<int>(FULL) - brightest;
        const double scale = brightest == 0 ? 0.0 : (brightest + std::min(step, to_full)) / static_cast<double>(brightest);
        const double white = std::max(step - to_full, 0) / FULL;
        auto one = [&](std::uint8_t c) {
            const double scaled = c * scale;
            return channel_of(scaled + (FULL - scaled) * white);
        };
        return {one(colour.r), one(colour.g), one(colour.b)};
    }
};

// The hue in degrees, or a negative number for a grey.
double hue(pc::Rgb c) {
    const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    if (high == low) return -1.0;
    const double span = high - low;
    double h = 0;
    if (high == c.r) h = (c.g - c.b) / span;
    else if (high == c.g) h = 2.0 + (c.b - c.r) / span;
    else h = 4.0 + (c.r - c.g) / span;
    h *= 60.0;
    return h < 0 ? h + 360.0 : h;
}

}  // namespace

double contrast_on_black(pc::Rgb c) {
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return (luminance + FLARE) / FLARE;
}

pc::Rgb lifted(pc::Rgb colour, double floor) {
    if (contrast_on_black(colour) >= floor) return colour;
    const WayToWhite way{colour};
    // Contrast only grows along the way: the first step that reaches it.
    int low = 0, high = way.steps();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (contrast_on_black(way.at(middle)) >= floor) high = middle;
        else low = middle + 1;
    }
    return way.at(low);
}

double hue_apart(pc::Rgb a, pc::Rgb b) {
    constexpr double HALF_TURN = 180.0, TURN = 360.0;
    const double ha = hue(a), hb = hue(b);
    if (ha < 0 || hb < 0) return ha < 0 && hb < 0 ? 0.0 : HALF_TURN;
    const double apart = std::fabs(ha - hb);
    return apart > HALF_TURN ? TURN - apart : apart;
}

}  // namespace term
