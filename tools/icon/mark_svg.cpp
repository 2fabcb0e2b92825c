/*
 * Builds the SVG text front to back: header, background rectangle, then one group holding a
 * polyline per stroke. Pen and points come in as shares of the side, and each is multiplied by it
 * on output.
 */
#include "mark_svg.h"

#include <cstdio>

namespace icon {
namespace {

std::string colour(pc::Rgb rgb) {
    // Seven characters and the terminating null fill this exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

// A length in the document's units, to a hundredth.
std::string length(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string mark_svg(const Mark& mark, int side, double pen, pc::Rgb square, pc::Rgb ink) {
    const std::string size = std::to_string(side);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
                      "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    svg += "  <rect width=\"" + size + "\" height=\"" + size + "\" fill=\"" + colour(square) + "\"/>\n";
    // Without fill none, SVG would fill the area each polyline encloses. Round caps and joins
    // match the distance test in mark_picture.
    svg += "  <g fill=\"none\" stroke=\"" + colour(ink) + "\" stroke-width=\"" + length(pen * side) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const Polyline& line : mark.strokes) {
        svg += "    <polyline points=\"";
        for (std::size_t k = 0; k < line.size(); ++k) {
            if (k) svg += ' ';
            // With side 256, the point (0.5, 0.25) is written as 128.00,64.00.
            svg.append(length(line[k].x * side)).append(",").append(length(line[k].y * side));
        }
        svg += "\"/>\n";
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

}  // namespace icon
