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

struct Terminal {
    int columns = 0;
    int rows = 0;
    int cell_width = 0;
    int cell_height = 0;
};

// What the picture is drawn with: pixels (an image) or character cells.
enum class Surface { pixels, cells };

// Cells are counted from 0. For pixels, `width` x `height` is the image (its
// height a whole number of bands) and the cells are those it touches; it
// never reaches the last row, where a terminal could scroll. For cells the
// picture covers all `columns` x `rows` cells and `width` x `height` is that
// area in pixels. An empty placement (all zero) means nothing fits.
struct Placement {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return columns <= 0 || rows <= 0; }
};

Placement place_picture(const Terminal& terminal, Surface surface);

}  // namespace term
