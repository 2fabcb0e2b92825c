/*
 * Turns interrupt 21h into typed functions: arguments are packed into DosRegisters, passed through
 * call(), and the answer is unpacked from the registers that come back. Names and buffers go over
 * as bare offsets, so they must lie in the program's one segment.
 */
#include "dos.h"

#include <cstring>

namespace real_pc {

namespace {

constexpr std::uint8_t READ_CHAR = 0x07, GET_DATE = 0x2A, GET_TIME = 0x2C, OPEN = 0x3D, CLOSE = 0x3E, READ = 0x3F,
                       WRITE = 0x40, EXIT = 0x4C;
constexpr std::uint8_t OPEN_READ_ONLY = 0x00;
constexpr char LINE_END[] = {'\r', '\n'};

struct DosRegisters {
    std::uint32_t ax = 0, bx = 0, cx = 0, dx = 0;
    bool carry = false;
};

// The number goes in AH and the argument in AL: EXIT with status 3 gives 4C03h.
std::uint32_t function(std::uint8_t number, std::uint8_t low = 0) { return static_cast<std::uint32_t>(number << 8 | low); }

// DS:DX, where DOS takes a buffer or a name, is DS (the program's one segment)
// and the low 16 bits of the address.
std::uint32_t near_address(const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); }

DosRegisters call(DosRegisters r) {
    std::uint32_t carry = 0;
    // SBB of a register with itself gives 0 when carry is clear and all ones when it is set, so
    // the flag survives into C++. The memory clobber is needed because DOS reads and fills buffers
    // behind the compiler's back.
    asm volatile("int $0x21\n\tsbbl %k4, %k4"
                 : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=&S"(carry)
                 :
                 : "cc", "memory");
    r.ax &= 0xFFFF;
    r.bx &= 0xFFFF;
    r.cx &= 0xFFFF;
    r.dx &= 0xFFFF;
    r.carry = carry != 0;
    return r;
}

std::uint8_t low(std::uint32_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t high(std::uint32_t word) { return static_cast<std::uint8_t>((word >> 8) & 0xFF); }

void write(std::uint16_t handle, std::span<const char> bytes) {
    call({.ax = function(WRITE), .bx = handle, .cx = static_cast<std::uint32_t>(bytes.size()), .dx = near_address(bytes.data())});
}

}  // namespace

std::uint8_t dos_read_char() { return low(call({.ax = function(READ_CHAR)}).ax); }

void dos_write_line(std::uint16_t handle, const char* text) {
    write(handle, {text, std::strlen(text)});
    write(handle, LINE_END);
}

void dos_exit(std::uint8_t status) {
    call({.ax = function(EXIT, status)});
    __builtin_unreachable();
}

DosDate dos_date() {
    const DosRegisters r = call({.ax = function(GET_DATE)});
    return {static_cast<std::uint16_t>(r.cx), high(r.dx), low(r.dx)};
}

DosTime dos_time() {
    const DosRegisters r = call({.ax = function(GET_TIME)});
    // CH is the hour, CL the minute and DH the second; the hundredths in DL are dropped.
    return {high(r.cx), low(r.cx), high(r.dx)};
}

DosOpen dos_open_for_reading(const char* name) {
    const DosRegisters r = call({.ax = function(OPEN, OPEN_READ_ONLY), .dx = near_address(name)});
    // With carry set AX is the error code, otherwise the handle, and error keeps its 0.
    if (r.carry) return {.error = static_cast<std::uint16_t>(r.ax)};
    return {.handle = static_cast<std::uint16_t>(r.ax)};
}

std::int32_t dos_read(std::uint16_t handle, std::span<std::uint8_t> buffer) {
    const DosRegisters r = call({.ax = function(READ), .bx = handle, .cx = static_cast<std::uint32_t>(buffer.size()),
                                 .dx = near_address(buffer.data())});
    // AX is already cut to 16 bits, so a read of 65535 bytes stays positive and cannot look like
    // -1.
    return r.carry ? -1 : static_cast<std::int32_t>(r.ax);
}

void dos_close(std::uint16_t handle) { call({.ax = function(CLOSE), .bx = handle}); }

}  // namespace real_pc
