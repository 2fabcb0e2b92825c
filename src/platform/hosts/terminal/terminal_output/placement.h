// Where the emulated screen goes in the terminal: the largest rectangle of
// the monitor's 4:3 shape that fits, centred, whatever the video mode.
#pragma once

namespace term {

// Cell size 0 means the terminal did not tell; 8 x 16 pixels is assumed then,
// the usual size of a cell with the common monospaced fonts.
inline constexpr int ASSUMED_CELL_WIDTH = 8;
inline constexpr int ASSUMED_CELL_HEIGHT = 16;

// Sixel images are painted in bands of this many pixel rows.
inline constexpr int PIXEL_ROWS_PER_BAND = 6;

// A size counted in character cells.
struct CellSize {
    int columns = 0;
    int rows = 0;
    friend bool operator==(const CellSize&, const CellSize&) = default;
};

// A size counted in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The terminal's shape: its size in cells and the size of one cell.
struct Terminal {
    CellSize size;
    PixelSize cell;
    friend bool operator==(const Terminal&, const Terminal&) = default;
};

// What the picture is drawn with: pixels (an image) or character cells.
enum class Surface { pixels, cells };

// The cell the picture starts at, counted from 0, and how many cells and
// pixels it covers. For pixels, `pixels` is the image (its height a whole
// number of bands) and `cells` those it touches; it never reaches the last
// row, where a terminal could scroll. For cells the picture covers all of
// `cells` and `pixels` is that area in pixels. An empty placement (all
// zero) means nothing fits.
struct Placement {
    int column = 0;
    int row = 0;
    CellSize cells;
    PixelSize pixels;
    bool empty() const { return cells.columns <= 0 || cells.rows <= 0; }
};

Placement place_picture(const Terminal& terminal, Surface surface);

}  // namespace term
