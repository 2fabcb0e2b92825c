/*
 * Turns the screen's texts into one string of escape sequences and characters that redraws the
 * whole terminal. text_frame has lines_of wrap each text to the terminal's width, every piece
 * keeping its text's colour, then goes down the rows, erasing each one and writing the piece that
 * falls on it. Rows without a piece are erased too, so nothing of an earlier frame stays. A blank
 * text gives no piece and so takes no row.
 */
#include "text_frame.h"

#include <algorithm>

#include "escape.h"
#include "legibility.h"

namespace term {

namespace {

constexpr std::string_view ERASE_LINE = "\x1b[2K", RESET = "\x1b[0m";
constexpr char FIRST_PRINTABLE = ' ', LAST_PRINTABLE = '~', UNSHOWN = '?';

struct Line {
    std::string text;
    std::string colour;  // the attributes that set its colour
};

// Replaces byte for byte, so the length stays the number of cells that wrapping and centring count
// with. A byte above 0x7F is caught whether char is signed (it is below the space) or not (it is
// above '~').
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c < FIRST_PRINTABLE || c > LAST_PRINTABLE) c = UNSHOWN;
    return out;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::vector<Line> lines_of(const pc::Screen& screen, int width, ColourDepth depth) {
    std::vector<Line> lines;
    for (const pc::ShownText& shown : screen.texts) {
        const pc::Rgb rgb = screen.palette[static_cast<std::size_t>(shown.colour) % screen.palette.size()];
        const std::string colour = foreground(rgb, depth, BrightAs::bold, THIN_FLOOR);
        for (std::string& piece : wrap_line(shown.text, width)) lines.push_back({std::move(piece), colour});
    }
    return lines;
}

}  // namespace

std::vector<std::string> wrap_line(std::string_view line, int width) {
    std::vector<std::string> pieces;
    if (width <= 0) return pieces;
    const std::string text = printable(line);
    std::string_view rest = trimmed(text);
    while (!rest.empty()) {
        const auto limit = static_cast<std::size_t>(width);
        if (rest.size() <= limit) {
            pieces.emplace_back(rest);
            break;
        }
        // The last space that leaves a piece no wider than the terminal.
        std::size_t cut = rest.rfind(' ', limit);
        // The search includes index `limit`, so with width 5 "hello world" is cut at its space
        // into "hello" and "world". Without a space the cut is at `limit`, at least 1, so `rest`
        // always gets shorter.
        const bool at_space = cut != std::string_view::npos && cut > 0;
        if (!at_space) cut = limit;
        pieces.emplace_back(trimmed(rest.substr(0, cut)));
        rest = trimmed(rest.substr(cut));
    }
    return pieces;
}

std::string text_frame(const pc::Screen& screen, const Terminal& terminal, ColourDepth depth) {
    const std::vector<Line> lines = lines_of(screen, terminal.size.columns, depth);
    const int rows = terminal.size.rows;
    const int shown = std::min(rows, static_cast<int>(lines.size()));
    // 3 lines on 24 rows give top 10: rows 10 to 12.
    const int top = (rows - shown) / 2;
    std::string out(depth == ColourDepth::monochrome ? RESET : black_background(depth));
    const std::string* current = nullptr;
    for (int row = 0; row < rows; ++row) {
        append_cursor_to(out, row, 0);
        out += ERASE_LINE;
        if (row < top || row >= top + shown) continue;
        const Line& line = lines[static_cast<std::size_t>(row - top)];
        append_cursor_to(out, row, (terminal.size.columns - static_cast<int>(line.text.size())) / 2);
        if (current == nullptr || *current != line.colour) out += line.colour;
        current = &line.colour;
        out += line.text;
    }
    out += RESET;
    return out;
}

}  // namespace term
