#include "blocks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "colour.h"
#include "coverage.h"
#include "escape.h"
#include "legibility.h"
#include "picture.h"

namespace term {

namespace {

constexpr std::string_view ERASE_LINE = "\x1b[2K";
constexpr std::string_view RESET = "\x1b[0m";
// Cursor forward: ESC [ n C. Shorter gaps are cheaper written as spaces.
constexpr int SHORTEST_CURSOR_FORWARD = 5;

// Reset, with black as the background where the depth can name it.
std::string frame_start(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::direct: return "\x1b[0;48;2;0;0;0m";
        case ColourDepth::xterm256: return "\x1b[0;48;5;16m";
        case ColourDepth::ansi16: return "\x1b[0;40m";
        case ColourDepth::monochrome: break;
    }
    return std::string(RESET);
}

// One bit of `mask` per lit sub-cell, row by row from the upper left. A mask of 0 means nothing is
// drawn, and `colour` then has no meaning.
struct Cell {
    unsigned mask = 0;
    std::uint8_t colour = 0;
};

// The cells of one row of the placement, from the lit sub-cells, and the
// first of them that is lit (their count if none is). Most cells are
// blank: over a background that is not ink only the cells within the
// extents of the sub-cells lit are looked at, four or eight cells of
// nothing are passed over together, and a cell's colour is counted only
// when its lit sub-cells differ.
std::size_t cells_of_row(const Picture& sub, CellShape shape, const std::array<bool, 16>& ink, int row,
                         std::vector<Cell>& cells) {
    const std::size_t width = static_cast<std::size_t>(sub.width);
    const std::uint8_t* const top = sub.pixels.data() + static_cast<std::size_t>(row * shape.rows) * width;
    std::fill(cells.begin(), cells.end(), Cell{});
    std::size_t begin = 0, end = cells.size();
    if (!ink[0]) {
        const RowExtent lit = extent_over(sub.extents, sub.width, {row * shape.rows, (row + 1) * shape.rows});
        if (lit.empty()) return cells.size();
        begin = static_cast<std::size_t>(lit.begin / shape.columns);
        end = static_cast<std::size_t>((lit.end - 1) / shape.columns + 1);
    }
    // Cells whose sub-cells fill eight bytes a row, passed over together
    // where all of them are 0 over a background that is not ink.
    const std::size_t group = ink[0] || 8 % shape.columns != 0 ? 1 : static_cast<std::size_t>(8 / shape.columns);
    std::size_t first = cells.size();
    for (std::size_t c = begin; c < end; ++c) {
        const std::uint8_t* const corner = top + c * static_cast<std::size_t>(shape.columns);
        if (group > 1 && c + group <= cells.size()) {
            std::uint64_t any = 0;
            for (int sy = 0; sy < shape.rows; ++sy) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, corner + static_cast<std::size_t>(sy) * width, sizeof eight);
                any |= eight;
            }
            if (any == 0) {
                c += group - 1;
                continue;
            }
        }
        unsigned mask = 0;
        int only = -1;
        bool mixed = false;
        for (int sy = 0; sy < shape.rows; ++sy)
            for (int sx = 0; sx < shape.columns; ++sx) {
                const int index = corner[static_cast<std::size_t>(sy) * width + static_cast<std::size_t>(sx)] & 0x0F;
                if (!ink[static_cast<std::size_t>(index)]) continue;
                mask |= 1u << (sy * shape.columns + sx);
                if (only < 0) only = index;
                mixed = mixed || index != only;
            }
        if (mask == 0) continue;
        Cell cell{mask, static_cast<std::uint8_t>(only)};
        if (mixed) {
            // The colour most of its lit sub-cells show, the first to lead on a tie.
            std::array<int, 16> count{};
            int best = 0;
            for (int sy = 0; sy < shape.rows; ++sy)
                for (int sx = 0; sx < shape.columns; ++sx) {
                    const int index = corner[static_cast<std::size_t>(sy) * width + static_cast<std::size_t>(sx)] & 0x0F;
                    if (!ink[static_cast<std::size_t>(index)]) continue;
                    if (++count[static_cast<std::size_t>(index)] > best) {
                        best = count[static_cast<std::size_t>(index)];
                        cell.colour = static_cast<std::uint8_t>(index);
                    }
                }
        }
        cells[c] = cell;
        first = std::min(first, c);
    }
    return first;
}

// Four spaces are as short as ESC [ 4 C; from five on the sequence is shorter. It skips cells
// without writing them, so the row must have been erased before. A gap of 0 appends nothing.
void append_gap(std::string& out, int gap) {
    if (gap < SHORTEST_CURSOR_FORWARD) {
        out.append(static_cast<std::size_t>(gap), ' ');
        return;
    }
    out += ESC;
    out += '[';
    append_number(out, gap);
    out += 'C';
}

// Writes the cells from `first` (the first with ink) on; `current` is the
// colour last set, which stays set until another is needed.
void append_cells(std::string& out, const std::vector<Cell>& cells, std::size_t first, GlyphSet glyphs,
                  const std::array<std::string, 16>& colours, const std::string*& current) {
    const std::span<const Utf8> utf8 = glyphs_utf8(glyphs);
    int gap = 0;
    for (std::size_t c = first; c < cells.size(); ++c) {
        if (cells[c].mask == 0) {
            ++gap;
            continue;
        }
        append_gap(out, gap);
        gap = 0;
        const std::string& colour = colours[cells[c].colour];
        if (current != &colour && (current == nullptr || *current != colour)) out += colour;
        current = &colour;
        out += utf8[cells[c].mask].view();
    }
}

}  // namespace

std::string blocks_frame(const pc::Screen& screen, const Terminal& terminal, const Placement& placement,
                         GlyphSet glyphs, ColourDepth depth) {
    EncoderScratch scratch;
    return blocks_frame(screen, terminal, placement, glyphs, depth, scratch);
}

std::string blocks_frame(const pc::Screen& screen, const Terminal& terminal, const Placement& placement,
                         GlyphSet glyphs, ColourDepth depth, EncoderScratch& scratch) {
    const CellShape shape = cell_shape(glyphs);
    const bool drawn = !placement.empty() && screen.width > 0 && screen.height > 0;
    const Picture& sub = scratch.sub_cells;
    if (drawn)
        cover_sub_cells(screen, placement.cells.columns * shape.columns, placement.cells.rows * shape.rows, scratch.sub_cells);
    const std::array<bool, 16> ink = ink_indices(screen.palette);
    // Braille dots light a small part of each cell: thin strokes.
    const double floor = glyphs == GlyphSet::braille ? THIN_FLOOR : SOLID_FLOOR;
    // The colours of the indices the screen shows: a cell shows one of them.
    std::array<std::string, 16> colours;
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (screen.indices & (1u << i)) colours[i] = foreground(screen.palette[i], depth, BrightAs::bright_colour, floor);

    std::string out = frame_start(depth);
    std::vector<Cell> cells(static_cast<std::size_t>(drawn ? placement.cells.columns : 0));
    const std::string* current = nullptr;
    for (int row = 0; row < terminal.size.rows; ++row) {
        const bool inside = drawn && row >= placement.row && row < placement.row + placement.cells.rows;
        const std::size_t first = inside ? cells_of_row(sub, shape, ink, row - placement.row, cells) : cells.size();
        if (!inside || first == cells.size()) {
            append_cursor_to(out, row, 0);
            out += ERASE_LINE;
            continue;
        }
        append_cursor_to(out, row, placement.column + static_cast<int>(first));
        out += ERASE_LINE;
        append_cells(out, cells, first, glyphs, colours, current);
    }
    out += RESET;
    return out;
}

}  // namespace term
