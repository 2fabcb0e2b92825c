#include "terminal_modes.h"

#include <cerrno>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace host {

namespace {

// Only for a terminal whose dropped output leaves no room for the restore
// (on a pseudo-terminal there always is).
constexpr int RESTORE_WRITE_LIMIT_MS = 500;
constexpr std::size_t LEAVE_CAPACITY = 256;
constexpr long NANOSECONDS_PER_MS = 1000000;
constexpr long NANOSECONDS_PER_SECOND = 1000000000;

// Written by the main thread with the handled signals blocked, read by the
// restore, which may run inside a signal handler.
struct ModeState {
    int fd = -1;
    termios saved{};
    volatile std::sig_atomic_t applied = 0;
    volatile std::sig_atomic_t awaiting_attributes = 0;
    timespec attributes_deadline{};
    std::array<char, LEAVE_CAPACITY> leave{};
    std::size_t leave_length = 0;
};

ModeState state;

timespec now() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

long ms_until(const timespec& deadline) {
    const timespec t = now();
    // The nanosecond part may be negative and is made up by the seconds: from 4.9 s to 5.1 s is
    // 1000 - 800 = 200 ms. A deadline that has passed gives zero or less.
    return (deadline.tv_sec - t.tv_sec) * 1000 + (deadline.tv_nsec - t.tv_nsec) / NANOSECONDS_PER_MS;
}

// Writes all of `length` bytes unless the file fails or `limit_ms` pass
// without progress.
void write_within(int fd, const char* bytes, std::size_t length, int limit_ms) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, limit_ms) == 0) return;
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

void set_modes(int fd, const termios& modes, int when) {
    // Only an interrupted call is tried again; any other error ends the loop unreported.
    while (::tcsetattr(fd, when, &modes) != 0 && errno == EINTR) {
    }
}

// Reads until the end of a device attributes reply: a 'c' after its last
// number or separator. The decoder may already hold the reply's start, so
// only its tail is looked for.
void drain_until_device_attributes(int fd) {
    // Kept across reads, so a reply split just before its 'c' is still recognised.
    char previous = 0;
    std::array<char, 256> buffer;
    for (;;) {
        // Worked out anew on each pass, so a steady flow of other input can't stretch the wait
        // past the deadline.
        const long left = ms_until(state.attributes_deadline);
        if (left <= 0) return;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return;
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            const bool after_parameter = (previous >= '0' && previous <= '9') || previous == ';' || previous == '?';
            if (c == 'c' && after_parameter) return;
            previous = c;
        }
    }
}

}  // namespace

termios raw_termios(const termios& modes) {
    termios raw = modes;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // A blocking read returns as soon as one byte is there, with no timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// Sets the modes to what they already are. Under job control, a background process that does this
// gets SIGTTOU, which by default stops it until it is in the foreground.
void wait_until_foreground(int fd) {
    termios current{};
    if (::tcgetattr(fd, &current) == 0) set_modes(fd, current, TCSANOW);
}

bool enter_raw_mode(int fd) {
    // Already raw for a key wait: the modes to give back stay the user's.
    if (state.applied) return true;
    termios current{};
    if (::tcgetattr(fd, &current) != 0) return false;
    state.fd = fd;
    state.saved = current;
    state.leave_length = 0;
    state.applied = 1;
    set_modes(fd, raw_termios(current), TCSANOW);
    return true;
}

void reassert_raw_mode() {
    if (state.applied) set_modes(state.fd, raw_termios(state.saved), TCSANOW);
}

bool arm_leaving(std::string_view leave) {
    if (!state.applied) return false;
    state.leave_length = std::min(leave.size(), LEAVE_CAPACITY);
    std::memcpy(state.leave.data(), leave.data(), state.leave_length);
    return true;
}

const volatile std::sig_atomic_t& modes_applied() { return state.applied; }

void expect_device_attributes(int grace_ms) {
    timespec deadline = now();
    deadline.tv_sec += grace_ms / 1000;
    deadline.tv_nsec += (grace_ms % 1000) * NANOSECONDS_PER_MS;
    // Carries a full second: 0.7 s plus a grace of 1500 ms gives 1 s and 1200000000 ns, which
    // becomes 2 s and 200000000 ns.
    if (deadline.tv_nsec >= NANOSECONDS_PER_SECOND) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= NANOSECONDS_PER_SECOND;
    }
    state.attributes_deadline = deadline;
    state.awaiting_attributes = 1;
}

void device_attributes_received() { state.awaiting_attributes = 0; }

int device_attributes_due_ms() {
    // Gives 0 both when no reply is awaited and when the deadline has passed.
    return state.awaiting_attributes ? static_cast<int>(std::max(0L, ms_until(state.attributes_deadline))) : 0;
}

void restore_terminal_now() {
    if (!state.applied) return;
    state.applied = 0;
    // What the terminal has not yet taken of the frames is of no use once its
    // screen is left: dropped, it leaves room for the restore, which goes in
    // at once and waits there for a terminal that is slow or paused. The
    // leave string first closes whatever the taken part left open.
    ::tcflush(state.fd, TCOFLUSH);
    write_within(state.fd, state.leave.data(), state.leave_length, RESTORE_WRITE_LIMIT_MS);
    if (state.awaiting_attributes) drain_until_device_attributes(state.fd);
    state.awaiting_attributes = 0;
    // Not TCSAFLUSH, which first waits for the output to go out: a terminal
    // that stopped reading would hold the restore for ever.
    set_modes(state.fd, state.saved, TCSANOW);
    ::tcflush(state.fd, TCIFLUSH);
}

}  // namespace host
