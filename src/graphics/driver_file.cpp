/*
 * Finds a driver's file in a directory, reads it whole and passes the bytes to parse_driver_image.
 * The description is handed on only if it carries the name that was asked for, and the parser's
 * own error code is returned unchanged.
 */
#include "driver_file.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "graphics.h"
#include "runtime.h"

namespace {

constexpr const char* DRIVER_EXTENSION = ".DRV";

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string driver_file_path(const std::string& directory, const std::string& file_name) {
    if (directory.empty()) return file_name;
    // Both "a" and "a/" give "a/HERC.DRV".
    return directory.back() == '/' ? directory + file_name : directory + "/" + file_name;
}

std::variant<driver_description, int> load_driver_file(const char* directory, const char* driver_name) {
    const std::string dir = directory ? directory : "";
    const std::string upper_name = std::string(driver_name) + DRIVER_EXTENSION;
    // One byte more than the largest description tells an oversized file.
    std::vector<std::uint8_t> bytes(DRIVER_MAX_IMAGE + 1);
    std::int32_t size = pc::read_file(driver_file_path(dir, upper_name).c_str(), bytes);
    // Only a missing file leads to the lower-case try; any other error on the upper-case name
    // stands.
    if (size == pc::FILE_NOT_FOUND) size = pc::read_file(driver_file_path(dir, lower(upper_name)).c_str(), bytes);
    if (size == pc::FILE_NOT_FOUND) return GR_FILE_NOT_FOUND;
    if (size < 0) return GR_INVALID_DRIVER;
    // The parser wants the length to match exactly, so the unused tail goes. An oversized file
    // keeps 1553 bytes, one over the limit of 1552, and is refused.
    bytes.resize(static_cast<std::size_t>(size));

    auto parsed = parse_driver_image(bytes);
    if (const auto* driver = std::get_if<driver_description>(&parsed))
        if (std::strcmp(driver->name.data(), driver_name) != 0) return GR_INVALID_DRIVER;
    return parsed;
}
