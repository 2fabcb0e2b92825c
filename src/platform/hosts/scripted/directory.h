// A directory held in memory, standing in for the program's current
// directory in scripted runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace pc {

// Each file's name, as the program asks for it (a path relative to the
// current directory), and its bytes.
using Directory = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

// Reads a file of the directory as the runtime's read_file does.
std::int32_t read_directory_file(const Directory& directory, const char* name, std::span<std::uint8_t> buffer);

}  // namespace pc
