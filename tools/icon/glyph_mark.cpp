/*
 * Turns one glyph's stroke commands into polylines in a unit square. The commands are first read
 * in font units; the box around all their points then gives one scale and one centre for both
 * axes, so the glyph keeps its shape. A glyph that leaves no lines returns early, with font_unit
 * still 0.
 */
#include "glyph_mark.h"

#include <algorithm>
#include <limits>

namespace icon {
namespace {

constexpr std::size_t COMMAND_SIZE = 3;

// The glyph's strokes in font units, y up, as the font holds them.
std::vector<Polyline> font_polylines(std::span<const std::uint8_t> commands) {
    std::vector<Polyline> lines;
    for (std::size_t at = 0; at + COMMAND_SIZE <= commands.size(); at += COMMAND_SIZE) {
        const std::uint8_t op = commands[at];
        // Coordinates are signed bytes: 0xFE is -2.
        const Point point{static_cast<double>(static_cast<std::int8_t>(commands[at + 1])),
                          static_cast<double>(static_cast<std::int8_t>(commands[at + 2]))};
        if (op == STROKE_MOVE || (op == STROKE_DRAW && lines.empty())) lines.push_back({point});
        else if (op == STROKE_DRAW) lines.back().push_back(point);
    }
    // A move with no draw after it leaves a single point, which would otherwise widen the box.
    std::erase_if(lines, [](const Polyline& line) { return line.size() < 2; });
    return lines;
}

}  // namespace

Mark glyph_mark(const stroke_font& font, std::uint8_t code, double extent) {
    Mark mark;
    mark.strokes = font_polylines(glyph_strokes(font, code));
    if (mark.strokes.empty()) return mark;

    constexpr double INF = std::numeric_limits<double>::infinity();
    Point low{INF, INF}, high{-INF, -INF};
    for (const Polyline& line : mark.strokes)
        for (const Point& p : line) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    // At least 1, so a glyph whose points all coincide does not divide by zero.
    const double side = std::max({high.x - low.x, high.y - low.y, 1.0});
    mark.font_unit = extent / side;
    const Point middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
    for (Polyline& line : mark.strokes)
        for (Point& p : line)
            p = {0.5 + (p.x - middle.x) * mark.font_unit, 0.5 - (p.y - middle.y) * mark.font_unit};
    return mark;
}

}  // namespace icon
