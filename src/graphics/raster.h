// Drawing into the running mode's display memory: the part of a driver that
// knows how its card lays out pixels.
#pragma once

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

// Sets every pixel of the screen to colour 0.
void clear_screen(const driver_mode& mode);
