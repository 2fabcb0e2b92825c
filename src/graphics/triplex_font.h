// The Triplex stroked font, held in the program, internal name TRIP.
#pragma once

#include <cstdint>
#include <span>

// The font image, ready for registerfarfont.
std::span<const std::uint8_t> triplex_font_image();
