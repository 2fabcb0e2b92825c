// The controlling terminal as a file: opening it, writing to it in full,
// and asking its size.
#pragma once

#include <string_view>

namespace host {

// Owns a file descriptor and closes it.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// The process's controlling terminal, opened for reading and writing in
// non-blocking mode; empty when the process has none.
UniqueFd open_controlling_terminal();

// Writes at most one piece (64 KB) of `bytes` without waiting, removing what
// went out from its front: large frames go out in pieces, so whatever
// happened meanwhile (a stop, a key) is noticed between them.
enum class WriteStep { wrote, blocked, failed };
WriteStep write_piece(int fd, std::string_view& bytes);

// Writes all of `bytes`, waiting with poll while the reader is slow. False
// when the file fails.
bool write_all(int fd, std::string_view bytes);

struct CellGrid {
    int columns = 0;
    int rows = 0;
    int pixel_width = 0;   // of the text area; 0 when not told
    int pixel_height = 0;
};

// The terminal's size now; all zero when it cannot be asked.
CellGrid terminal_size(int fd);

}  // namespace host
