// The emulated PC's current directory is the process's own: the program's
// file reads are served from it, in every host that runs on a desktop
// system (standard C file calls only, so it builds wherever the hosts do).
#pragma once

#include <cstdint>
#include <span>

namespace host {

// Reads the file `name` (relative to the current directory) into `buffer`:
// the bytes read, or the runtime's FILE_NOT_FOUND or FILE_UNREADABLE.
std::int32_t read_current_directory_file(const char* name, std::span<std::uint8_t> buffer);

}  // namespace host
