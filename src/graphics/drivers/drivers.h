// The display drivers held in the program, ready for registerfardriver.
#pragma once

#include <cstdint>
#include <span>

// EGAVGA: EGA, 64K EGA, EGA with a monochrome display and VGA.
std::span<const std::uint8_t> egavga_driver_image();

// HERC: the Hercules monochrome graphics card.
std::span<const std::uint8_t> herc_driver_image();
