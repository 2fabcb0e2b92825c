// The emulated screen as a monitor of its day showed it: 4:3 whatever the
// mode, each emulated pixel the same whole number of device pixels across
// wherever the room allows. The screens of fewer lines than 3/4 of their
// width (350, 348, 200) are stretched to 4:3 row by row, nearest neighbour.
#pragma once

#include <algorithm>

namespace host {

inline constexpr int SHAPE_WIDTH = 4;
inline constexpr int SHAPE_HEIGHT = 3;

// The 4:3 picture's height for this width, and its width for this height.
constexpr int picture_height(int width) { return width * SHAPE_HEIGHT / SHAPE_WIDTH; }
constexpr int picture_width(int height) { return height * SHAPE_WIDTH / SHAPE_HEIGHT; }

// The largest whole scale at which the 4:3 picture of a screen
// `screen_width` pixels wide fits in `width` x `height`: 0 when not even 1x
// does.
constexpr int whole_scale(int width, int height, int screen_width) {
    if (screen_width <= 0 || width <= 0 || height <= 0) return 0;
    int scale = std::min(width / screen_width, height / std::max(1, picture_height(screen_width)));
    while (scale > 0 && picture_height(scale * screen_width) > height) --scale;
    return scale;
}

// The screen row that row `y` of a picture `picture_rows` high shows, the
// screen being `screen_rows` high: row y shows row floor(y * screen_rows /
// picture_rows).
constexpr int source_row(int y, int screen_rows, int picture_rows) {
    return static_cast<int>(static_cast<long long>(y) * screen_rows / picture_rows);
}

}  // namespace host
