// The display adapters the emulated PC can carry, one row each: what the
// card, its BIOS, the monitor and the people choosing it need to know. A new
// adapter is one kind and one row here (and an option in the web page when
// it is shown there).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "video_mode.h"

namespace pc {

// In the order of the rows below; none, no card at all, stays last. The VGA
// carries the Video Seven BIOS extension (its 800 x 600, 16-colour mode);
// the plain VGA is the same card without it.
enum class AdapterKind { vga, plain_vga, ega, ega64, ega_mono, hercules, cga, none };

// The monitor the card drives. Its 6845 CRT controller and status register
// answer at that monitor's ports (3B4h/3BAh monochrome, 3D4h/3DAh colour).
enum class Display { none, monochrome, colour };

// How the card's memory holds pixels: one block of bytes as the CPU sees
// them, or four bit planes behind the sequencer and graphics controller.
enum class CardMemory { none, packed, planar };

// Where a segment of the CPU's address space lands in packed memory: an
// offset is taken modulo `size` (a power of two) and counted from `start`.
struct MemoryWindow {
    std::uint16_t segment = 0;
    std::size_t start = 0;
    std::size_t size = 0;  // 0: no window
};

// A set of BIOS mode numbers below 20h, as bit n for mode n.
using BiosModes = std::uint32_t;

constexpr BiosModes bios_modes(std::initializer_list<std::uint8_t> numbers) {
    BiosModes set = 0;
    for (std::uint8_t number : numbers) set |= BiosModes{1} << number;
    return set;
}

struct AdapterModel {
    AdapterKind kind = AdapterKind::none;
    std::string_view name;   // what people choose it by, in the web page and the capture tool
    std::string_view label;  // what the web page's list shows for it
    bool in_page = false;    // offered in the web page's list
    Display display = Display::none;
    CardMemory memory = CardMemory::none;
    std::size_t memory_size = 0;  // planar: each plane's size (a power of two); packed: the whole block
    std::array<MemoryWindow, 2> packed_windows{};
    BiosModes modes = 0;  // those INT 10h AH=00h sets
    // The Hercules card's own ports (mode control 3B8h, configuration
    // 3BFh), through which its graphics page is shown, and its retrace bit.
    bool hercules_ports = false;
    bool video_seven = false;  // INT 10h AH=6Fh: the Video Seven extension
    // What INT 10h AH=1Ah AL=00h returns in BX (the active display's code in
    // BL, the alternate's in BH); nothing for a BIOS without the function.
    std::optional<std::uint16_t> display_combination;
};

inline constexpr BiosModes VGA_BIOS_MODES = bios_modes({0x03, 0x04, 0x05, 0x06, 0x07, 0x0D, 0x0E, 0x0F, 0x10, 0x12});
inline constexpr BiosModes EGA_BIOS_MODES = bios_modes({0x03, 0x04, 0x05, 0x06, 0x0D, 0x0E, 0x10});

inline constexpr std::array<AdapterModel, 8> ADAPTER_MODELS{{
    {.kind = AdapterKind::vga, .name = "vga", .label = "VGA", .in_page = true,
     .display = Display::colour, .memory = CardMemory::planar, .memory_size = 0x10000,
     .packed_windows = {}, .modes = VGA_BIOS_MODES,
     .hercules_ports = false, .video_seven = true, .display_combination = 0x0008},
    {.kind = AdapterKind::plain_vga, .name = "plainvga", .label = "VGA without Video Seven", .in_page = false,
     .display = Display::colour, .memory = CardMemory::planar, .memory_size = 0x10000,
     .packed_windows = {}, .modes = VGA_BIOS_MODES,
     .hercules_ports = false, .video_seven = false, .display_combination = 0x0008},
    {.kind = AdapterKind::ega, .name = "ega", .label = "EGA", .in_page = true,
     .display = Display::colour, .memory = CardMemory::planar, .memory_size = 0x10000,
     .packed_windows = {}, .modes = EGA_BIOS_MODES,
     .hercules_ports = false, .video_seven = false, .display_combination = std::nullopt},
    {.kind = AdapterKind::ega64, .name = "ega64", .label = "EGA, 64K", .in_page = true,
     .display = Display::colour, .memory = CardMemory::planar, .memory_size = 0x4000,
     .packed_windows = {}, .modes = EGA_BIOS_MODES,
     .hercules_ports = false, .video_seven = false, .display_combination = std::nullopt},
    {.kind = AdapterKind::ega_mono, .name = "egamono", .label = "EGA, mono display", .in_page = true,
     .display = Display::monochrome, .memory = CardMemory::planar, .memory_size = 0x10000,
     .packed_windows = {}, .modes = bios_modes({0x07, 0x0F}),
     .hercules_ports = false, .video_seven = false, .display_combination = std::nullopt},
    {.kind = AdapterKind::hercules, .name = "herc", .label = "Hercules", .in_page = true,
     .display = Display::monochrome, .memory = CardMemory::packed, .memory_size = 0x10000,
     .packed_windows = {{{MONO_SEGMENT, 0, 0x10000}, {COLOUR_SEGMENT, 0x8000, 0x8000}}}, .modes = bios_modes({0x07}),
     .hercules_ports = true, .video_seven = false, .display_combination = std::nullopt},
    {.kind = AdapterKind::cga, .name = "cga", .label = "CGA", .in_page = true,
     .display = Display::colour, .memory = CardMemory::packed, .memory_size = 0x4000,
     .packed_windows = {{{COLOUR_SEGMENT, 0, 0x4000}}}, .modes = bios_modes({0x03, 0x04, 0x05, 0x06}),
     .hercules_ports = false, .video_seven = false, .display_combination = std::nullopt},
    {.kind = AdapterKind::none, .name = "none", .label = "none", .in_page = true,
     .display = Display::none, .memory = CardMemory::none, .memory_size = 0,
     .packed_windows = {}, .modes = 0,
     .hercules_ports = false, .video_seven = false, .display_combination = std::nullopt},
}};

constexpr bool rows_follow_kinds() {
    for (std::size_t i = 0; i < ADAPTER_MODELS.size(); ++i)
        if (ADAPTER_MODELS[i].kind != static_cast<AdapterKind>(i)) return false;
    return ADAPTER_MODELS.size() == static_cast<std::size_t>(AdapterKind::none) + 1;
}
static_assert(rows_follow_kinds(), "one row per adapter kind, in the kinds' order");

constexpr const AdapterModel& adapter_model(AdapterKind kind) { return ADAPTER_MODELS[static_cast<std::size_t>(kind)]; }

constexpr bool sets_bios_mode(const AdapterModel& model, std::uint8_t mode) {
    return mode < std::numeric_limits<BiosModes>::digits && (model.modes >> mode) & 1;
}

// The window through which this segment reaches the card's packed memory;
// nothing when the card has none there.
constexpr const MemoryWindow* packed_window(const AdapterModel& model, std::uint16_t segment) {
    for (const MemoryWindow& window : model.packed_windows)
        if (window.size != 0 && window.segment == segment) return &window;
    return nullptr;
}

}  // namespace pc
