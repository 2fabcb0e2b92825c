// The 6845 CRT controller's index ports (monochrome and colour adapters);
// each one's data port follows it.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t MONO_CRTC = 0x3B4, COLOUR_CRTC = 0x3D4;
