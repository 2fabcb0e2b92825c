// Driver description files, as a user would put them next to the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// A driver for the CGA's 640 x 200 two-colour mode, named CGA.
std::span<const std::uint8_t> cga_driver_image();

// Damaged or unsuitable CGA.DRV files, and the error initgraph must give.
struct bad_driver_file {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int error;
};
std::vector<bad_driver_file> bad_cga_driver_files();

// Writes the bytes as a file and returns its path.
std::filesystem::path write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// A fresh, empty directory under the system's temporary directory.
std::filesystem::path fresh_directory(const char* name);
