#include "hercules_mode.h"

#include <array>
#include <cstdint>

#include "adapter.h"
#include "crtc.h"

namespace {

constexpr std::uint16_t HERCULES_CONFIG = 0x3BF, HERCULES_MODE = 0x3B8;
constexpr std::uint8_t HERCULES_ALLOW_GRAPHICS = 0x03;   // graphics and the second page allowed
constexpr std::uint8_t HERCULES_GRAPHICS_BLANK = 0x02;   // graphics, video off while the 6845 is set
constexpr std::uint8_t HERCULES_GRAPHICS_ON = 0x0A;      // graphics shown, video enabled

// Registers 0 to 11 of the 6845 for 720 x 348: 45 character clocks of 16
// pixels a line, 87 rows of 4 scan lines (one per memory bank), and the
// totals and sync positions the monochrome monitor locks to.
constexpr std::array<std::uint8_t, 12> HERCULES_GRAPHICS_CRTC{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                              0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

}  // namespace

void enter_hercules_graphics() {
    pc::outportb(HERCULES_CONFIG, HERCULES_ALLOW_GRAPHICS);
    pc::outportb(HERCULES_MODE, HERCULES_GRAPHICS_BLANK);
    for (std::uint8_t index = 0; index < HERCULES_GRAPHICS_CRTC.size(); ++index) {
        pc::outportb(MONO_CRTC, index);
        pc::outportb(static_cast<std::uint16_t>(MONO_CRTC + 1), HERCULES_GRAPHICS_CRTC[index]);
    }
    pc::outportb(HERCULES_MODE, HERCULES_GRAPHICS_ON);
}
