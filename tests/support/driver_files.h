// Driver description files, as a user would put them next to the program.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The bytes of an image, as a file holds them.
inline std::vector<std::uint8_t> bytes_of(std::span<const std::uint8_t> image) { return {image.begin(), image.end()}; }

// A driver for the CGA's 640 x 200 two-colour mode, named CGA.
std::span<const std::uint8_t> cga_driver_image();

// A well-formed HERC.DRV whose one mode bears the name the Video Seven
// edition accepts but is set by the Video Seven call, which a Hercules card
// ignores: the program is accepted and the card stays in text mode.
std::span<const std::uint8_t> text_mode_herc_driver_image();

// Damaged or unsuitable CGA.DRV files, and the error initgraph must give.
struct BadDriverFile {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int error;
};
std::vector<BadDriverFile> bad_cga_driver_files();

