// The registers and memory of the emulated card, shared by the adapter's
// ports and memory, its BIOS and the screen decoder. Not for use above pc/.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "adapter.h"
#include "adapter_models.h"
#include "screen.h"
#include "video_mode.h"

namespace pc {

struct AdapterState {
    const AdapterModel* model = &adapter_model(AdapterKind::none);
    VideoMode mode;                       // the mode the card is in
    std::uint8_t bios_mode = MODE_TEXT_COLOUR;

    // EGA/VGA: four bit planes, the sequencer's map mask and the graphics
    // controller's set/reset, read map and bit mask, and the read latches.
    // The planes are interleaved: each address holds the byte of plane p in
    // bits 8p to 8p+7 of one word, so a read or write handles all four at
    // once, as the card does. The latches are kept the same way.
    std::vector<std::uint32_t> planes;
    std::size_t plane_mask = 0;  // the planes' size less one: a power of two less one
    // One flag for each stretch of STRETCH_ADDRESSES addresses of the
    // planes: 0 while the stretch is known to hold zeros in every plane
    // (nothing was written there since it was last filled with zeros), 1
    // otherwise. A clear then stores only where something was written, and
    // a capture skips the rows nobody drew.
    std::vector<std::uint8_t> written;
    std::uint8_t sequencer_index = 0, map_mask = 0x0F;
    std::uint8_t controller_index = 0, set_reset = 0, enable_set_reset = 0, read_map = 0, bit_mask = 0xFF;
    std::uint32_t latches = 0;
    // The registers a write goes through, spread over the four planes'
    // bytes whenever one of them changes, so that a write finds them ready.
    struct WriteLogic {
        std::uint32_t planes = 0xFFFFFFFF;     // map mask
        std::uint32_t set_reset_on = 0;        // enable set/reset
        std::uint32_t set_reset = 0;           // set/reset, where enabled
        std::uint32_t bits = 0xFFFFFFFF;       // bit mask
    } write;
    // A string store into plane memory not made yet: it is made before the
    // memory is next read or written otherwise, so a screen cleared again
    // before anyone looks (keys typed ahead) is cleared once. Each address
    // from `begin` to `end` takes `word` in the planes of `planes`.
    struct PendingFill {
        std::size_t begin = 0, end = 0;
        std::uint32_t planes = 0, word = 0;
        bool due() const { return begin < end; }
    } pending_fill;
    // Plane memory with nothing owed first (no deferred work, no pending
    // fill): drawing's reads and writes go straight to it. Kept by
    // note_memory_state after each change of those.
    bool memory_ready = false;
    std::array<std::uint8_t, 16> palette{};

    // CGA and Hercules: one block of memory, bytes as the CPU sees them.
    std::vector<std::uint8_t> packed;

    // 6845 CRT controller (as far as probes use it) and the Hercules registers.
    std::uint8_t crtc_index = 0;
    std::array<std::uint8_t, 32> crtc{};
    std::uint8_t hercules_config = 0, hercules_mode_control = 0;
    std::uint32_t status_reads = 0;

    // The lines of text on the screen, as the program reported them.
    std::vector<ShownText> texts;

    std::function<void(bool)> display_listener;
    bool showed_graphics = false;
    std::function<void()> deferred_work;
};

AdapterState& adapter_state();

void run_deferred_work(AdapterState& state);

// The card about to be used: deferred work is done first.
inline void settle(AdapterState& state) {
    if (state.deferred_work) [[unlikely]]
        run_deferred_work(state);
}

// The card's memory about to be read or written: deferred work and the
// pending fill are done first.
void settle_memory(AdapterState& state);

// Works out `memory_ready` again.
void note_memory_state(AdapterState& state);

inline constexpr int PLANES = 4;

// The addresses one flag of AdapterState::written stands for: a row of the
// 640-pixel modes is five of them.
inline constexpr unsigned STRETCH_SHIFT = 4;
inline constexpr std::size_t STRETCH_ADDRESSES = std::size_t{1} << STRETCH_SHIFT;

// Notes that plane memory at `address` (within the planes) may now hold ink.
inline void note_written(AdapterState& state, std::size_t address) { state.written[address >> STRETCH_SHIFT] = 1; }

// A register's four plane bits spread to whole bytes of an interleaved word.
constexpr std::array<std::uint32_t, 16> spread_planes() {
    std::array<std::uint32_t, 16> table{};
    for (int bits = 0; bits < 16; ++bits)
        for (int p = 0; p < PLANES; ++p)
            if (bits & (1 << p)) table[bits] |= std::uint32_t{0xFF} << (8 * p);
    return table;
}

inline constexpr std::array<std::uint32_t, 16> PLANE_BYTES = spread_planes();
// A byte in each of the planes of an interleaved word.
inline constexpr std::uint32_t EVERY_PLANE = 0x01010101;

// The byte of `plane` in an interleaved word of the four planes.
constexpr std::uint8_t plane_byte(std::uint32_t word, int plane) {
    return static_cast<std::uint8_t>(word >> (8 * plane));
}

// Puts the card into a mode it supports: memory cleared, registers reset.
void enter_mode(AdapterState& state, const VideoMode& mode);

// Tells the listener when the card has changed between text and graphics.
void notify_display(AdapterState& state);

}  // namespace pc
