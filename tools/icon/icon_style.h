// How the icon looks, in every size and format: the glyph, how much of the
// square it spans, the pen that draws its strokes and the two colours.
#pragma once

#include <cstdint>

#include "screen.h"

namespace icon {

inline constexpr std::uint8_t GLYPH = 'S';
inline constexpr double EXTENT = 0.8;
// Wide enough that the font's parallel strokes merge into its thick parts.
inline constexpr double PEN_FONT_UNITS = 2.0;
// The thinnest pen in pixels, so that a single stroke stays whole at 16 px.
inline constexpr double PEN_PIXELS_AT_LEAST = 1.3;
inline constexpr pc::Rgb SQUARE{0x14, 0x18, 0x30};
inline constexpr pc::Rgb INK{0xFF, 0xFF, 0x55};  // the EGA's yellow

}  // namespace icon
