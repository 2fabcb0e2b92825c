/*
 * Looks a file up by its exact name and copies as much as the buffer holds: 10 bytes read into a
 * buffer of 4 return 4.
 */
#include "directory.h"

#include <algorithm>
#include <string_view>

#include "runtime.h"

namespace pc {

std::int32_t read_directory_file(const Directory& directory, const char* name, std::span<std::uint8_t> buffer) {
    const auto file = directory.find(std::string_view(name));
    if (file == directory.end()) return FILE_NOT_FOUND;
    const std::size_t size = std::min(file->second.size(), buffer.size());
    std::copy_n(file->second.begin(), size, buffer.begin());
    return static_cast<std::int32_t>(size);
}

}  // namespace pc
