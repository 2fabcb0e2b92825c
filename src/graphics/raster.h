// Drawing into the running mode's display memory: the part of a driver that
// knows how its card lays out pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "driver_image.h"

// Makes the following pixels and lines draw in this colour; finish with
// end_pen, by which time all they drew has reached the card.
void begin_pen(const driver_mode& mode, int colour);
void end_pen(const driver_mode& mode);

// Where a line starts: at a new point, or where the line drawn just before
// it ended, a pixel drawn already and not written again.
enum class line_start { new_point, drawn_point };

// A solid 1-pixel line from (x0, y0) to (x1, y1), both ends included,
// clipped to the screen.
void draw_line(const driver_mode& mode, int x0, int y0, int x1, int y1, line_start start);

// The pixels a glyph's strokes lie within, edges included.
struct stroke_box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A glyph's strokes, as its commands in a stroked font give them (op, x, y;
// see font_image.h), up to the end command: each font unit `pixels[unit]`
// pixels right of the origin or above the baseline, the pen starting at the
// origin, not drawing. The same as a draw_line call for each line, one that
// goes on from a line starting on a pixel drawn already; a glyph whose box
// lies on a planar screen is drawn without clipping, the pen's place carried
// from line to line.
void draw_strokes(const driver_mode& mode, std::span<const std::uint8_t> commands, int origin_x, int baseline,
                  const std::array<std::int16_t, 256>& pixels, const stroke_box& box);

// Sets every pixel of the screen to colour 0.
void clear_screen(const driver_mode& mode);
