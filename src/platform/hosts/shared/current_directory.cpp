#include "current_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime.h"

namespace host {

namespace {

// Closes the descriptor however the read ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

bool is_regular_file(int fd) {
    struct stat facts {};
    return ::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode);
}

}  // namespace

std::int32_t read_current_directory_file(const char* name, std::span<std::uint8_t> buffer) {
    // Opened without waiting and without taking a terminal as the process's
    // own, so a FIFO, a device or a terminal of that name is refused at once.
    const OpenFile file{::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) return errno == ENOENT || errno == ENOTDIR ? pc::FILE_NOT_FOUND : pc::FILE_UNREADABLE;
    if (!is_regular_file(file.fd)) return pc::FILE_UNREADABLE;
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t n = ::read(file.fd, buffer.data() + total, buffer.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return pc::FILE_UNREADABLE;
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    return static_cast<std::int32_t>(total);
}

}  // namespace host
