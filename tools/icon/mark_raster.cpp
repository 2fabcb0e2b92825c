/*
 * Turns strokes into an antialiased picture in two passes. The first marks, on a grid finer than
 * the pixels, every sample within half the pen's width of a segment. The second counts the marked
 * samples under each pixel and makes the count a palette index. The palette runs in even steps
 * between the two colours, so the index doubles as the pixel's coverage.
 */
#include "mark_raster.h"

#include <algorithm>
#include <cmath>

namespace icon {
namespace {

constexpr int SAMPLES = 4;  // per pixel along each axis
constexpr int SHADES = 16;

double distance_squared(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // Clamping t keeps the nearest point on the segment, which gives strokes their round ends. A
    // segment of zero length takes t = 0 and becomes a dot.
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    const double ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, int shade) {
    // Adding half the divisor rounds to nearest: from 20 to 255 at shade 8 gives 2187 / 15 = 145.
    return static_cast<std::uint8_t>((from * (SHADES - 1 - shade) + to * shade + (SHADES - 1) / 2) / (SHADES - 1));
}

}  // namespace

pc::Screen mark_picture(const Mark& mark, int size, double pen, pc::Rgb square, pc::Rgb ink) {
    // Samples in the square's units: the sample (i, j) lies at ((i + 0.5) / grid, (j + 0.5) / grid).
    const int grid = size * SAMPLES;
    // One flag per sample, so overlapping strokes count once.
    std::vector<bool> covered(static_cast<std::size_t>(grid) * grid);
    const double radius = pen / 2;
    for (const Polyline& line : mark.strokes)
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const Point a = line[k], b = line[k + 1];
            const auto first = [&](double v) { return std::max(0, static_cast<int>(std::floor(v * grid))); };
            // The bounds stop at the grid's edges, so strokes reaching past the square are cropped
            // and never index outside it.
            const auto last = [&](double v) { return std::min(grid - 1, static_cast<int>(std::ceil(v * grid))); };
            for (int j = first(std::min(a.y, b.y) - radius); j <= last(std::max(a.y, b.y) + radius); ++j)
                for (int i = first(std::min(a.x, b.x) - radius); i <= last(std::max(a.x, b.x) + radius); ++i) {
                    const Point sample{(i + 0.5) / grid, (j + 0.5) / grid};
                    if (distance_squared(sample, a, b) <= radius * radius)
                        covered[static_cast<std::size_t>(j) * grid + i] = true;
                }
        }

    pc::Screen picture;
    picture.graphics = true;
    picture.width = picture.height = size;
    picture.pixels.resize(static_cast<std::size_t>(size) * size);
    for (int shade = 0; shade < SHADES; ++shade)
        picture.palette[shade] = {mix(square.r, ink.r, shade), mix(square.g, ink.g, shade), mix(square.b, ink.b, shade)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int j = 0; j < SAMPLES; ++j)
                for (int i = 0; i < SAMPLES; ++i)
                    hits += covered[static_cast<std::size_t>(y * SAMPLES + j) * grid + x * SAMPLES + i];
            // Rounds 0..16 hits to 0..15: 8 and 9 hits both give 8, and 16 gives 15.
            const int shade = (hits * (SHADES - 1) + SAMPLES * SAMPLES / 2) / (SAMPLES * SAMPLES);
            picture.pixels[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(shade);
        }
    pc::summarise_pixels(picture);
    return picture;
}

}  // namespace icon
