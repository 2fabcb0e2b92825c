// Writes an RGB picture as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// True when the file was written.
bool write_png(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb);
