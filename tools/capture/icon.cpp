/*
 * Keeps the shape by scaling the height: 640x480 at size 32 gives 24 rows, set 4 rows down.
 */
#include "icon.h"

#include <algorithm>

term::Picture icon_picture(const pc::Screen& screen, int size) {
    const int height = std::max(1, size * screen.height / screen.width);
    const term::Picture shrunk = term::pool_screen(screen, size, height);
    term::Picture icon;
    term::pad_image(term::image_of(shrunk), size, size, 0, (size - height) / 2, icon);
    return icon;
}
