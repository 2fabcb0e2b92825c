// The DOS services the real PC's runtime is built on, through interrupt 21h.
#pragma once

#include <cstdint>
#include <span>

namespace real_pc {

// DOS's standard handles.
inline constexpr std::uint16_t STANDARD_OUTPUT = 1, STANDARD_ERROR = 2;

// One character from standard input: no echo, no Ctrl+C check; an extended
// key arrives as 0, then its scan code.
std::uint8_t dos_read_char();

// Writes the text and DOS's line end, CR LF.
void dos_write_line(std::uint16_t handle, const char* text);

// Ends the program with this exit status.
[[noreturn]] void dos_exit(std::uint8_t status);

struct DosDate {
    std::uint16_t year = 1980;  // 1980 to 2099
    std::uint8_t month = 1;     // 1 to 12
    std::uint8_t day = 1;       // 1 to 31
    friend bool operator==(const DosDate&, const DosDate&) = default;
};

struct DosTime {
    std::uint8_t hour = 0, minute = 0, second = 0;
};

DosDate dos_date();
DosTime dos_time();

// A file opened for reading, or the DOS error code when it could not be.
struct DosOpen {
    std::uint16_t handle = 0;
    std::uint16_t error = 0;  // 0: opened
};

inline constexpr std::uint16_t DOS_FILE_NOT_FOUND = 2, DOS_PATH_NOT_FOUND = 3;

DosOpen dos_open_for_reading(const char* name);

// Reads up to buffer.size() (at most 65535) bytes: the number read, or -1 on an error.
std::int32_t dos_read(std::uint16_t handle, std::span<std::uint8_t> buffer);

void dos_close(std::uint16_t handle);

}  // namespace real_pc
