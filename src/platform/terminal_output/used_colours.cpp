/*
 * Gives each distinct ink colour found in a picture a number, with 0 kept for the background.
 */
#include "used_colours.h"

#include <algorithm>

namespace term {

UsedColours used_colours(const Picture& picture) {
    std::array<bool, 16> seen{};
    for (const std::uint8_t index : picture.pixels) seen[index & 0x0F] = true;
    UsedColours out;
    out.colours.push_back(pc::Rgb{});
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const pc::Rgb colour = picture.palette[i];
        if (!seen[i] || !is_ink(colour)) continue;
        const auto found = std::find(out.colours.begin(), out.colours.end(), colour);
        // When the colour is new, found is the end, so the slot equals the index push_back is
        // about to fill. push_back may invalidate found, so it comes after.
        out.slot[i] = static_cast<std::uint8_t>(found - out.colours.begin());
        if (found == out.colours.end()) out.colours.push_back(colour);
    }
    return out;
}

}  // namespace term
