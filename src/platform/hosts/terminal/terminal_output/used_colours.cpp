#include "used_colours.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace term {

UsedColours used_colours(const Picture& picture) { return used_colours(picture.pixels, picture.palette); }

UsedColours used_colours(std::span<const std::uint8_t> picture, const std::array<pc::Rgb, 16>& palette) {
    std::array<bool, 16> seen{};
    // Eight pixels at a time: the black background (index 0) is most of a frame.
    const std::uint8_t* pixels = picture.data();
    const std::size_t count = picture.size();
    std::size_t at = 0;
    for (; at + 8 <= count; at += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, pixels + at, sizeof eight);
        if (eight == 0) {
            seen[0] = true;
            continue;
        }
        for (std::size_t j = 0; j < 8; ++j) seen[pixels[at + j] & 0x0F] = true;
    }
    for (; at < count; ++at) seen[pixels[at] & 0x0F] = true;
    UsedColours out;
    out.colours.push_back(pc::Rgb{});
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const pc::Rgb colour = palette[i];
        if (!seen[i] || !is_ink(colour)) continue;
        const auto found = std::find(out.colours.begin(), out.colours.end(), colour);
        out.slot[i] = static_cast<std::uint8_t>(found - out.colours.begin());
        if (found == out.colours.end()) out.colours.push_back(colour);
    }
    return out;
}

}  // namespace term
