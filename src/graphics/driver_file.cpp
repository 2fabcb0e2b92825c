#include "driver_file.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <vector>

#include "graphics.h"

namespace {

constexpr const char* DRIVER_EXTENSION = ".DRV";

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string driver_file_path(const std::string& directory, const std::string& file_name) {
    if (directory.empty()) return file_name;
    return directory.back() == '/' ? directory + file_name : directory + "/" + file_name;
}

std::variant<driver_description, int> load_driver_file(const char* directory, const char* driver_name) {
    const std::string dir = directory ? directory : "";
    const std::string upper_name = std::string(driver_name) + DRIVER_EXTENSION;
    std::ifstream file(driver_file_path(dir, upper_name), std::ios::binary);
    if (!file) file.open(driver_file_path(dir, lower(upper_name)), std::ios::binary);
    if (!file) return GR_FILE_NOT_FOUND;

    // One byte more than the largest description tells an oversized file.
    std::vector<std::uint8_t> bytes(DRIVER_MAX_IMAGE + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return GR_INVALID_DRIVER;
    bytes.resize(static_cast<std::size_t>(file.gcount()));

    auto parsed = parse_driver_image(bytes);
    if (const auto* driver = std::get_if<driver_description>(&parsed))
        if (std::strcmp(driver->name.data(), driver_name) != 0) return GR_INVALID_DRIVER;
    return parsed;
}
