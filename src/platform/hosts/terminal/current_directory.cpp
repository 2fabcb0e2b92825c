/*
 * Serves a file read with plain system calls, going on after short reads and interrupted ones
 * until the buffer is full or the file ends.
 */
#include "current_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "runtime.h"
#include "tty_device.h"

namespace host {

std::int32_t read_current_directory_file(const char* name, std::span<std::uint8_t> buffer) {
    const UniqueFd file(::open(name, O_RDONLY | O_CLOEXEC));
    if (!file) return errno == ENOENT || errno == ENOTDIR ? pc::FILE_NOT_FOUND : pc::FILE_UNREADABLE;
    std::size_t total = 0;
    // A file longer than the buffer is cut at its size; an empty buffer gives 0.
    while (total < buffer.size()) {
        const ssize_t n = ::read(file.get(), buffer.data() + total, buffer.size() - total);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return pc::FILE_UNREADABLE;
        total += static_cast<std::size_t>(n);
    }
    return static_cast<std::int32_t>(total);
}

}  // namespace host
