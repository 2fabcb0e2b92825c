// The display modes the emulated cards know, and how each lays out memory.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

enum class MemoryLayout { text, planar, packed };

struct VideoMode {
    std::uint8_t number = 0;        // BIOS mode number (0x62 for Video Seven 800 x 600)
    MemoryLayout layout = MemoryLayout::text;
    int width = 0, height = 0;      // pixels (graphics modes)
    int bytes_per_line = 0;
    int bits_per_pixel = 1;         // packed layouts: 1 or 2
    int banks = 1;                  // packed layouts: scan lines interleaved over banks 8 KB apart
    std::uint16_t segment = 0;
};

// The segments of the CPU's address space where the cards' memory appears:
// the planes, the monochrome text and Hercules pages, and the CGA's memory.
inline constexpr std::uint16_t PLANAR_SEGMENT = 0xA000;
inline constexpr std::uint16_t MONO_SEGMENT = 0xB000;
inline constexpr std::uint16_t COLOUR_SEGMENT = 0xB800;

// BIOS mode numbers used by the emulated cards.
inline constexpr std::uint8_t MODE_TEXT_COLOUR = 0x03;
inline constexpr std::uint8_t MODE_TEXT_MONO = 0x07;
inline constexpr std::uint8_t MODE_V7_800X600 = 0x62;
// Not a BIOS mode: the Hercules card's graphics page, set through its ports.
inline constexpr std::uint8_t MODE_HERCULES_GRAPHICS = 0xF0;

// The geometry of a mode number, nothing for modes no card here has.
std::optional<VideoMode> video_mode(std::uint8_t number);

}  // namespace pc
