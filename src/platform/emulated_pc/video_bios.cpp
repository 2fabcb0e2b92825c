/*
 * Answers the program's video interrupt by the function number in AH, reading and changing the one
 * shared adapter state. int10h settles that state, then passes mode sets, EGA information and the
 * extended calls to helpers and handles the rest itself. Answers go back in the caller's
 * registers. A call the card's model does not support leaves them as they were, which is how a
 * program can tell cards apart.
 */
#include "video_bios.h"

#include <algorithm>
#include <array>

#include "adapter_state.h"

namespace pc {

namespace {

constexpr std::uint8_t AH_SET_MODE = 0x00, AH_GET_MODE = 0x0F, AH_PALETTE = 0x10, AH_ALTERNATE = 0x12,
                       AH_DISPLAY_COMBINATION = 0x1A, AH_VIDEO_SEVEN = 0x6F;
constexpr std::uint8_t AL_SET_PALETTE_REGISTER = 0x00;
constexpr std::uint8_t BL_EGA_INFORMATION = 0x10;
constexpr std::size_t EGA_MEMORY_STEP = 0x10000;  // the EGA information counts memory in 64K steps
constexpr std::uint8_t AL_READ_DISPLAY_COMBINATION = 0x00;
constexpr std::uint8_t AL_V7_INSTALLED = 0x00, AL_V7_SET_MODE = 0x05;
constexpr std::uint16_t V7_SIGNATURE = 0x5637;  // "V7"

std::uint8_t high(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
std::uint8_t low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
void set_low(std::uint16_t& word, std::uint8_t value) { word = static_cast<std::uint16_t>((word & 0xFF00) | value); }
void set_high(std::uint16_t& word, std::uint8_t value) { word = static_cast<std::uint16_t>((word & 0x00FF) | (value << 8)); }

// The monochrome text mode's 6845 registers 0 to 11 and mode control value,
// which the BIOS sets for mode 7. It knows nothing of the Hercules card's
// configuration switch.
constexpr std::array<std::uint8_t, 12> MONO_TEXT_CRTC{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};
constexpr std::uint8_t MONO_TEXT_MODE_CONTROL = 0x28;

void set_mode(AdapterState& s, std::uint8_t mode) {
    // A mode the model lacks changes nothing, so AH_GET_MODE goes on reporting the old one. The
    // result of video_mode is used untested below, so each mode accepted here needs an entry
    // there.
    if (!sets_bios_mode(*s.model, mode)) return;
    if (s.model->hercules_ports) {
        std::copy(MONO_TEXT_CRTC.begin(), MONO_TEXT_CRTC.end(), s.crtc.begin());
        s.hercules_mode_control = MONO_TEXT_MODE_CONTROL;
    }
    s.bios_mode = mode;
    enter_mode(s, *video_mode(mode));
}

bool has_planes(const AdapterState& s) { return s.model->memory == CardMemory::planar; }

// BH: 1 for a monochrome display; BL: the card's memory (its four planes) in
// 64K steps, less one.
void ega_information(AdapterState& s, Registers& r) {
    if (!has_planes(s)) return;
    set_high(r.bx, s.model->display == Display::monochrome ? 1 : 0);
    // With 0x10000 bytes in each of the four planes this gives 4 - 1 = 3.
    set_low(r.bx, static_cast<std::uint8_t>(std::size_t{PLANES} * s.model->memory_size / EGA_MEMORY_STEP - 1));
    r.cx = 0;
}

void video_seven(AdapterState& s, Registers& r) {
    if (!s.model->video_seven) return;
    if (low(r.ax) == AL_V7_INSTALLED) r.bx = V7_SIGNATURE;
    if (low(r.ax) == AL_V7_SET_MODE && low(r.bx) == MODE_V7_800X600) {
        // This mode does not pass through sets_bios_mode; the model's video_seven flag is its only
        // gate.
        s.bios_mode = MODE_V7_800X600;
        enter_mode(s, *video_mode(MODE_V7_800X600));
    }
}

}  // namespace

void int10h(Registers& r) {
    AdapterState& s = adapter_state();
    settle(s);
    if (s.model->display == Display::none) return;  // no card, no BIOS
    switch (high(r.ax)) {
    // Bit 7 of AL, which asks an EGA BIOS to leave memory uncleared, is dropped: 0x8D sets mode
    // 0x0D.
    case AH_SET_MODE: set_mode(s, low(r.ax) & 0x7F); return;
    case AH_GET_MODE: set_low(r.ax, s.bios_mode); set_high(r.ax, 80); return;
    case AH_PALETTE:
        if (low(r.ax) == AL_SET_PALETTE_REGISTER && has_planes(s)) s.palette[low(r.bx) & 0x0F] = high(r.bx) & 0x3F;
        return;
    case AH_ALTERNATE: if (low(r.bx) == BL_EGA_INFORMATION) ega_information(s, r); return;
    case AH_DISPLAY_COMBINATION:
        // AL comes in as 0 and changes to 0x1A only if the model has a combination to report, so
        // the caller can test AL before using BX.
        if (low(r.ax) == AL_READ_DISPLAY_COMBINATION && s.model->display_combination) {
            set_low(r.ax, AH_DISPLAY_COMBINATION);
            r.bx = *s.model->display_combination;
        }
        return;
    case AH_VIDEO_SEVEN: video_seven(s, r); return;
    default: return;
    }
}

}  // namespace pc
