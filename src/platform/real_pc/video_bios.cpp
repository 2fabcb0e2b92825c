// The video BIOS of the real PC: interrupt 10h. Some BIOSes change BP and the
// segment registers in their services, so they are kept around the call.
#include "video_bios.h"

namespace pc {

void int10h(Registers& regs) {
    std::uint32_t ax = regs.ax, bx = regs.bx, cx = regs.cx, dx = regs.dx;
    asm volatile("pushl %%ebp\n\tpushw %%ds\n\tpushw %%es\n\tint $0x10\n\tpopw %%es\n\tpopw %%ds\n\tpopl %%ebp"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "esi", "edi", "cc", "memory");
    regs = {static_cast<std::uint16_t>(ax), static_cast<std::uint16_t>(bx), static_cast<std::uint16_t>(cx),
            static_cast<std::uint16_t>(dx)};
}

}  // namespace pc
