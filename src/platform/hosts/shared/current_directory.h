// The emulated PC's current directory is the process's own: the program's
// file reads are served from it, in every host that runs on a desktop
// system (POSIX file calls). Only regular files are read: anything else of
// that name (a FIFO, a device, a terminal, a directory) could block or read
// what the user types, and counts as unreadable.
#pragma once

#include <cstdint>
#include <span>

namespace host {

// Reads the file `name` (relative to the current directory) into `buffer`:
// the bytes read, or the runtime's FILE_NOT_FOUND or FILE_UNREADABLE (also
// for anything but a regular file).
std::int32_t read_current_directory_file(const char* name, std::span<std::uint8_t> buffer);

}  // namespace host
