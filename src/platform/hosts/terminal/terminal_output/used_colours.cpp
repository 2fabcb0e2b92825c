/*
 * Gives each used ink colour one place in a small palette, so that indices showing the same colour
 * share a slot.
 */
#include "used_colours.h"

#include <algorithm>

namespace term {

UsedColours used_colours(const ImageView& image) { return used_colours(image.indices, *image.palette); }

UsedColours used_colours(std::uint16_t indices, const std::array<pc::Rgb, 16>& palette) {
    UsedColours out;
    out.colours.push_back(pc::Rgb{});
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const pc::Rgb colour = palette[i];
        if (!(indices & (1u << i)) || !is_ink(colour)) continue;
        const auto found = std::find(out.colours.begin(), out.colours.end(), colour);
        // Taken before push_back, which may invalidate `found`; for a new colour it is the place
        // about to be filled.
        out.slot[i] = static_cast<std::uint8_t>(found - out.colours.begin());
        if (found == out.colours.end()) out.colours.push_back(colour);
    }
    return out;
}

}  // namespace term
