// Where the emulated screen goes in the terminal: centred, in the monitor's
// 4:3 shape whatever the video mode; as an image, the largest whole multiple
// of the screen that fits (each emulated pixel the same whole number of
// terminal pixels across), or where not even 1x fits, the largest 4:3
// rectangle that does; in cells, the largest rectangle of cells.
#pragma once

namespace term {

// Cell size 0 (or garbage) means the terminal did not tell; 8 x 16 pixels is
// assumed then, the usual size of a cell with the common monospaced fonts.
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

// What a terminal tells of its shape is believed within these bounds, which
// keep every frame to a few megabytes and all arithmetic on sizes small. They
// are applied once, where the sizes come in from the terminal; every function
// here takes a terminal within them.
// A grid larger than MAX_COLUMNS x MAX_ROWS is taken to be that large: an 8K
// screen in the smallest bitmap font (4 x 6 pixels) holds 1920 x 720 cells.
// A cell outside MIN_CELL_PIXELS to MAX_CELL_PIXELS either way is garbage,
// taken as not told: no font is narrower than 4 pixels, and a 72-point font
// on an 8K screen has cells under 200 pixels high.
inline constexpr int MAX_COLUMNS = 2000;
inline constexpr int MAX_ROWS = 1000;
inline constexpr int MIN_CELL_PIXELS = 2;
inline constexpr int MAX_CELL_PIXELS = 512;

// The largest image drawn: a 4K screen's whole height fits, and each pixel of
// the 800 x 600 screen is already five image pixels across; more would only
// cost memory and time.
inline constexpr PixelSize MAX_IMAGE{4096, 3072};

// A terminal's largest image smaller than this either way is garbage, taken
// as no limit known: no terminal limits images that much, and a saying
// would not show in it.
inline constexpr int MIN_IMAGE_LIMIT = 64;

constexpr bool believable_limit(PixelSize largest) {
    return largest.width >= MIN_IMAGE_LIMIT && largest.height >= MIN_IMAGE_LIMIT;
}

constexpr bool believable_cell(PixelSize cell) {
    return cell.width >= MIN_CELL_PIXELS && cell.width <= MAX_CELL_PIXELS && cell.height >= MIN_CELL_PIXELS &&
           cell.height <= MAX_CELL_PIXELS;
}

// What the picture is drawn with:
// - pixels: an image that starts at a cell's corner, its height a whole
//   number of sixel bands (sixel);
// - padded_pixels: an image that may start anywhere inside its first cell,
//   padded to the whole cells it touches (kitty);
// - cells: character cells.
enum class Surface { pixels, padded_pixels, cells };

// The cell the picture starts at, counted from 0, and how many cells and
// pixels it covers. For images, `pixels` is the picture, 4:3 and neither
// side above MAX_IMAGE, and `cells` those it touches; it never reaches the
// last row, where a terminal could scroll, and `offset` is where it starts
// inside its first cell. `scale` is the whole number of image pixels each
// screen pixel is across (rows are mapped to 4:3 as in picture_shape.h), or
// 0 where the screen is shrunk to fit. For cells the picture covers all of
// `cells` and `pixels` is that area in pixels. `cell` is the size of a cell
// the placement counted with (the terminal's, or the assumed one). An empty
// placement means nothing fits.
struct Placement {
    int column = 0;
    int row = 0;
    CellSize cells;
    PixelSize pixels;
    PixelPoint offset;
    PixelSize cell;
    int scale = 0;
    bool empty() const { return cells.columns <= 0 || cells.rows <= 0; }
};

// `largest` is the largest image the terminal shows (0, or not believable:
// no limit known); images are never placed larger. `screen_width` is the
// emulated screen's width in pixels, which an image's whole scale is of
// (0: none, the largest 4:3 rectangle that fits).
Placement place_picture(const Terminal& terminal, Surface surface, PixelSize largest = {}, int screen_width = 0);

}  // namespace term
