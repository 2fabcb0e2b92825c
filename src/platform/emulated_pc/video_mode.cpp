/*
 * Looks up a display mode's geometry by its number, scanning a fixed table from the top and
 * handing back a copy of the first row that matches.
 */
#include "video_mode.h"

#include <array>

namespace pc {

namespace {

// Bytes per line count one bank's or one plane's line: 320 pixels at 2 bits make 80 bytes, and 640
// planar pixels also make 80, one bit each per plane. Text rows leave width and height 0.
constexpr std::array<VideoMode, 12> MODES{{
    {0x03, MemoryLayout::text, 0, 0, 160, 0, 1, COLOUR_SEGMENT},
    {0x07, MemoryLayout::text, 0, 0, 160, 0, 1, MONO_SEGMENT},
    {0x04, MemoryLayout::packed, 320, 200, 80, 2, 2, COLOUR_SEGMENT},
    {0x05, MemoryLayout::packed, 320, 200, 80, 2, 2, COLOUR_SEGMENT},
    {0x06, MemoryLayout::packed, 640, 200, 80, 1, 2, COLOUR_SEGMENT},
    {0x0D, MemoryLayout::planar, 320, 200, 40, 4, 1, PLANAR_SEGMENT},
    {0x0E, MemoryLayout::planar, 640, 200, 80, 4, 1, PLANAR_SEGMENT},
    {0x0F, MemoryLayout::planar, 640, 350, 80, 4, 1, PLANAR_SEGMENT},
    {0x10, MemoryLayout::planar, 640, 350, 80, 4, 1, PLANAR_SEGMENT},
    {0x12, MemoryLayout::planar, 640, 480, 80, 4, 1, PLANAR_SEGMENT},
    {MODE_V7_800X600, MemoryLayout::planar, 800, 600, 100, 4, 1, PLANAR_SEGMENT},
    {MODE_HERCULES_GRAPHICS, MemoryLayout::packed, 720, 348, 90, 1, 4, MONO_SEGMENT},
}};

}  // namespace

std::optional<VideoMode> video_mode(std::uint8_t number) {
    for (const VideoMode& mode : MODES)
        if (mode.number == number) return mode;
    return std::nullopt;
}

}  // namespace pc
