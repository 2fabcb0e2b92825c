#include "fault.h"

#include "dos.h"
#include "video_bios.h"

namespace real_pc {

namespace {

constexpr std::uint16_t GET_VIDEO_MODE = 0x0F00;
constexpr std::uint16_t MODE_NUMBER_BITS = 0x7F;

std::uint16_t start_video_mode = 0;

}  // namespace

void remember_start_video_mode() {
    pc::Registers r{.ax = GET_VIDEO_MODE};
    pc::int10h(r);
    start_video_mode = r.ax & MODE_NUMBER_BITS;
}

// The mode is set even when it seems unchanged: a Hercules card in graphics
// still reports its text mode to the BIOS.
void end_on_fault(const char* reason) {
    pc::Registers r{.ax = start_video_mode};
    pc::int10h(r);
    dos_write_line(STANDARD_ERROR, reason);
    dos_exit(FAULT_STATUS);
}

}  // namespace real_pc
