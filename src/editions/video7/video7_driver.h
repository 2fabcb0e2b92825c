// The 800 x 600 driver: the Video Seven card's extended 16-colour mode,
// registered under the name EGAVGA.
#pragma once

#include <cstdint>
#include <span>

std::span<const std::uint8_t> video7_driver_image();
