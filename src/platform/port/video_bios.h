// The video BIOS of the emulated PC: interrupt 10h, as the drivers call it.
#pragma once

#include <cstdint>

namespace pc {

// The registers an interrupt call reads and writes.
struct Registers {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Interrupt 10h. Services: AH=00h set mode, AH=0Fh get mode, AX=1000h set
// palette register, AH=12h BL=10h EGA information, AX=1A00h display
// combination, AX=6F00h / AX=6F05h the Video Seven extension (VGA only).
void int10h(Registers& regs);

}  // namespace pc
