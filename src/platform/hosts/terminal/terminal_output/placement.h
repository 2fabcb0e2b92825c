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

// A size counted in pixels; as a limit, 0 means none is known.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A point counted in pixels from a cell's top left corner.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The terminal's shape: its size in cells and the size of one cell.
struct Terminal {
    CellSize size;
    PixelSize cell;
    friend bool operator==(const Terminal&, const Terminal&) = default;
};

// What the picture is drawn with:
// - pixels: an image that starts at a cell's corner, its height a whole
//   number of sixel bands (sixel);
// - padded_pixels: an image that may start anywhere inside its first cell,
//   padded to the whole cells it touches (kitty);
// - cells: character cells.
enum class Surface { pixels, padded_pixels, cells };

// The cell the picture starts at, counted from 0, and how many cells and
// pixels it covers. For images, `pixels` is the picture, exactly 4:3, and
// `cells` those it touches; it never reaches the last row, where a terminal
// could scroll, and `offset` is where it starts inside its first cell. For
// cells the picture covers all of `cells` and `pixels` is that area in
// pixels. `cell` is the size of a cell the placement counted with (the
// terminal's, or the assumed one). An empty placement means nothing fits.
struct Placement {
    int column = 0;
    int row = 0;
    CellSize cells;
    PixelSize pixels;
    PixelPoint offset;
    PixelSize cell;
    bool empty() const { return cells.columns <= 0 || cells.rows <= 0; }
};

// `largest` is the largest image the terminal shows (0: no limit known);
// images are never placed larger.
Placement place_picture(const Terminal& terminal, Surface surface, PixelSize largest = {});

}  // namespace term
