/*
 * Opens the terminal without blocking and writes to it through a view that shrinks as bytes go
 * out, so the view itself is the record of progress. write_all repeats write_piece until the view
 * is empty, and sleeps in poll when the terminal takes no more.
 */
#include "tty_device.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace host {

namespace {

constexpr const char* CONTROLLING_TERMINAL = "/dev/tty";
constexpr std::size_t WRITE_PIECE = 64 * 1024;

void wait_writable(int fd, int timeout_ms) {
    pollfd p{fd, POLLOUT, 0};
    ::poll(&p, 1, timeout_ms);
}

}  // namespace

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before the new one is taken; the self-assignment
        // test keeps an object from closing its own.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

UniqueFd open_controlling_terminal() {
    return UniqueFd(::open(CONTROLLING_TERMINAL, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
}

// A short write counts as `wrote`; the rest stays in `bytes` for the next call. Only an
// interrupted write is retried here.
WriteStep write_piece(int fd, std::string_view& bytes) {
    for (;;) {
        const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), WRITE_PIECE));
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            return WriteStep::wrote;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) return WriteStep::blocked;
        if (errno != EINTR) return WriteStep::failed;
    }
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const WriteStep step = write_piece(fd, bytes);
        if (step == WriteStep::failed) return false;
        // Waits without limit; poll's result is not needed, as the next write tells.
        if (step == WriteStep::blocked) wait_writable(fd, -1);
    }
    return true;
}

CellGrid terminal_size(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

}  // namespace host
