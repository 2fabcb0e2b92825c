/*
 * Identifies the display adapter by two video BIOS calls and then by port probes, and maps driver
 * numbers to driver names. The first test that succeeds decides, so the order matters: EGA and VGA
 * cards also have a CRT controller at one of the probed ports and must be recognised before the
 * probes run.
 */
#include "detect.h"

#include <cstdint>

#include "adapter.h"
#include "crtc.h"
#include "graphics.h"
#include "video_bios.h"

namespace {

constexpr std::uint16_t MONO_STATUS = 0x3BA;
constexpr std::uint8_t CURSOR_LOW = 0x0F;
constexpr std::uint8_t PROBE_VALUE = 0x66;
constexpr int RETRACE_READS = 0x8000;

std::uint8_t low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t high(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }

// A 6845 answers at this index port if the cursor register keeps what is written.
bool crtc_present(std::uint16_t index_port) {
    const auto data_port = static_cast<std::uint16_t>(index_port + 1);
    pc::outportb(index_port, CURSOR_LOW);
    const std::uint8_t saved = pc::inportb(data_port);
    pc::outportb(data_port, PROBE_VALUE);
    const bool present = pc::inportb(data_port) == PROBE_VALUE;
    // The cursor byte is put back whether or not the probe value was kept.
    pc::outportb(data_port, saved);
    return present;
}

// The Hercules card's status port shows the vertical retrace in bit 7; a
// plain monochrome adapter's does not change.
bool retrace_toggles() {
    const std::uint8_t first = pc::inportb(MONO_STATUS) & 0x80;
    // A status bit that stays the same costs all 32768 reads before the answer is false.
    for (int i = 0; i < RETRACE_READS; ++i)
        if ((pc::inportb(MONO_STATUS) & 0x80) != first) return true;
    return false;
}

}  // namespace

int detect_adapter() {
    pc::Registers vga{.ax = 0x1A00};
    pc::int10h(vga);
    // A BIOS that knows function 1Ah returns 1Ah in AL; the display code it leaves in BL is not
    // looked at.
    if (low(vga.ax) == 0x1A) return VGA;

    pc::Registers ega{.ax = 0x1200, .bx = 0x0010};
    pc::int10h(ega);
    // An EGA BIOS replaces the 10h in BL with its memory size, 0 meaning 64 KB, so an unchanged
    // 10h means no EGA. BH is 1 for a monochrome display.
    if (low(ega.bx) != 0x10) {
        if (high(ega.bx) == 1) return EGAMONO;
        return low(ega.bx) == 0 ? EGA64 : EGA;
    }

    // A controller found here settles the answer either way; the colour port is then not tried.
    if (crtc_present(MONO_CRTC)) return retrace_toggles() ? HERCMONO : GR_NOT_DETECTED;
    if (crtc_present(COLOUR_CRTC)) return CGA;
    return GR_NOT_DETECTED;
}

const char* driver_name_for(int adapter) {
    switch (adapter) {
    case CGA:
    case MCGA: return "CGA";
    case EGA:
    case EGA64:
    case EGAMONO:
    case VGA: return "EGAVGA";
    case IBM8514: return "IBM8514";
    case HERCMONO: return "HERC";
    case ATT400: return "ATT";
    case PC3270: return "PC3270";
    default: return "";
    }
}
