#include "icon.h"

#include <algorithm>

term::Picture icon_picture(const pc::Screen& screen, int size) {
    const int height = std::max(1, size * screen.height / screen.width);
    const term::Picture shrunk = term::pool_screen(screen, size, height);
    term::Picture icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size), shrunk.palette};
    const auto top = static_cast<std::size_t>((size - height) / 2) * static_cast<std::size_t>(size);
    std::copy(shrunk.pixels.begin(), shrunk.pixels.end(), icon.pixels.begin() + static_cast<std::ptrdiff_t>(top));
    return icon;
}
