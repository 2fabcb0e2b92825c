// sayings-icon: draws the programs' icon, one glyph of their own stroked font
// on a dark square, as a PNG of a given size or as an SVG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "font_image.h"
#include "glyph_mark.h"
#include "icon_style.h"
#include "mark_raster.h"
#include "mark_svg.h"
#include "picture.h"
#include "png.h"
#include "triplex_font.h"

namespace {

// The sizes named here must agree with SMALLEST and LARGEST.
constexpr const char* USAGE = "usage: sayings-icon --png SIZE FILE | --svg FILE   (SIZE 16 to 1024)\n";
constexpr int SMALLEST = 16;
constexpr int LARGEST = 1024;
constexpr int SVG_SIDE = 256;

// Gives main its exit status for a bad call, 2; a failed write ends with 1.
int usage(const std::string& problem) {
    std::fprintf(stderr, "sayings-icon: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

// Testing the stream after the write also catches a file that could not be opened, since writing
// to it sets the fail bit.
bool write(const char* name, const void* data, std::size_t size) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (file) return true;
    std::fprintf(stderr, "sayings-icon: cannot write %s\n", name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view format = argc > 1 ? argv[1] : "";
    // Tying each format to its argument count is what lets the code below read argv[2], and
    // argv[3] for a PNG.
    if (!((format == "--png" && argc == 4) || (format == "--svg" && argc == 3))) return usage("bad arguments");
    const auto font = parse_font_image(triplex_font_image());
    if (!font) return usage("the font image is malformed");
    const icon::Mark mark = icon::glyph_mark(*font, icon::GLYPH, icon::EXTENT);
    const double pen = icon::PEN_FONT_UNITS * mark.font_unit;

    if (format == "--svg") {
        const std::string svg = icon::mark_svg(mark, SVG_SIDE, pen, icon::SQUARE, icon::INK);
        return write(argv[2], svg.data(), svg.size()) ? 0 : 1;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    // "64px" stops at the p and is refused; an empty size reads as 0 and falls below SMALLEST. The
    // range is checked while the value is still a long, before it is narrowed to int.
    if (!end || *end || size < SMALLEST || size > LARGEST) return usage("bad size " + std::string(argv[2]));
    const int side = static_cast<int>(size);
    // The pen is a share of the side, so the least width in pixels is divided by the side; small
    // icons may thus get a relatively thicker stroke, while the SVG keeps the plain pen.
    const pc::Screen picture =
        icon::mark_picture(mark, side, std::max(pen, icon::PEN_PIXELS_AT_LEAST / side), icon::SQUARE, icon::INK);
    const auto png = term::indexed_png(term::image_of(picture));
    return write(argv[3], png.data(), png.size()) ? 0 : 1;
}
