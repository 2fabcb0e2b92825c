#include "adapter.h"
#include "machine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "adapter_state.h"

namespace pc {

namespace {

constexpr std::uint16_t PORT_SEQUENCER_INDEX = 0x3C4, PORT_SEQUENCER_DATA = 0x3C5;
constexpr std::uint16_t PORT_CONTROLLER_INDEX = 0x3CE, PORT_CONTROLLER_DATA = 0x3CF;
constexpr std::uint16_t PORT_MONO_CRTC_INDEX = 0x3B4, PORT_MONO_CRTC_DATA = 0x3B5;
constexpr std::uint16_t PORT_COLOUR_CRTC_INDEX = 0x3D4, PORT_COLOUR_CRTC_DATA = 0x3D5;
constexpr std::uint16_t PORT_MONO_STATUS = 0x3BA, PORT_COLOUR_STATUS = 0x3DA;
constexpr std::uint16_t PORT_HERCULES_MODE = 0x3B8, PORT_HERCULES_CONFIG = 0x3BF;

constexpr std::uint8_t SEQ_MAP_MASK = 2;
constexpr std::uint8_t GC_SET_RESET = 0, GC_ENABLE_SET_RESET = 1, GC_READ_MAP = 4, GC_BIT_MASK = 8;

constexpr std::uint8_t HERCULES_GRAPHICS = 0x02, HERCULES_VIDEO_ON = 0x08, HERCULES_ALLOW_GRAPHICS = 0x01;
constexpr int MONITOR_LINE_CLOCKS = 54, MONITOR_FRAME_LINES = 370, GRAPHICS_PIXELS_PER_CLOCK = 16;
constexpr std::uint8_t CRTC_HORIZONTAL_TOTAL = 0, CRTC_HORIZONTAL_DISPLAYED = 1, CRTC_VERTICAL_TOTAL = 4,
                       CRTC_VERTICAL_ADJUST = 5, CRTC_VERTICAL_DISPLAYED = 6, CRTC_MAX_SCAN_LINE = 9;

bool has_mono_crtc(const AdapterState& s) { return s.model->display == Display::monochrome; }
bool has_colour_crtc(const AdapterState& s) { return s.model->display == Display::colour; }
bool has_hercules_ports(const AdapterState& s) { return s.model->hercules_ports; }

// Where a CPU address lands in the packed memory of a CGA or Hercules card.
std::uint8_t* packed_byte(AdapterState& s, std::uint16_t segment, std::uint16_t offset) {
    const MemoryWindow* window = packed_window(*s.model, segment);
    if (!window) return nullptr;
    return &s.packed[window->start + (offset & (window->size - 1))];
}

// Only the cards with planes have plane memory.
bool planar_address(const AdapterState& s, std::uint16_t segment) { return !s.planes.empty() && segment == PLANAR_SEGMENT; }

// Plane sizes are powers of two: an offset past the end wraps around.
std::size_t plane_offset(const AdapterState& s, std::size_t offset) { return offset & s.plane_mask; }

// A planar address the card can take at once: nothing owed first.
bool ready_planar_address(const AdapterState& s, std::uint16_t segment) {
    return s.memory_ready && segment == PLANAR_SEGMENT;
}

void spread_write_logic(AdapterState& s) {
    s.write.planes = PLANE_BYTES[s.map_mask];
    s.write.set_reset_on = PLANE_BYTES[s.enable_set_reset];
    s.write.set_reset = PLANE_BYTES[s.set_reset] & s.write.set_reset_on;
    s.write.bits = s.bit_mask * EVERY_PLANE;
}

void write_planes(AdapterState& s, std::size_t at, std::uint8_t value) {
    const AdapterState::WriteLogic& w = s.write;
    const std::uint32_t data = ((value * EVERY_PLANE) & ~w.set_reset_on) | w.set_reset;
    const std::uint32_t written = (data & w.bits) | (s.latches & ~w.bits);
    s.planes[at] = (s.planes[at] & ~w.planes) | (written & w.planes);
    note_written(s, at);
}

void store_fill(AdapterState& s, const AdapterState::PendingFill& fill, std::size_t begin, std::size_t end) {
    const auto first = s.planes.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = s.planes.begin() + static_cast<std::ptrdiff_t>(end);
    if (fill.planes == PLANE_BYTES.back())
        std::fill(first, last, fill.word);
    else
        std::for_each(first, last, [&](std::uint32_t& word) { word = (word & ~fill.planes) | fill.word; });
}

// Out of the drawing's way: a fill is made once a frame, before its first
// drawn byte. Zeros stored over zeros change nothing, so a fill with zeros
// stores only into the stretches written since they were last zeroed.
[[gnu::noinline]] void fill_planes(AdapterState& s, const AdapterState::PendingFill& fill) {
    const std::size_t first = fill.begin >> STRETCH_SHIFT, last = (fill.end - 1) >> STRETCH_SHIFT;
    if (fill.word != 0) {
        store_fill(s, fill, fill.begin, fill.end);
        std::fill(s.written.begin() + static_cast<std::ptrdiff_t>(first), s.written.begin() + static_cast<std::ptrdiff_t>(last + 1), 1);
        return;
    }
    const bool every_plane = fill.planes == PLANE_BYTES.back();
    constexpr std::size_t FLAGS_AT_ONCE = sizeof(std::uint64_t);
    constexpr std::uint64_t EVERY_FLAG = 0x0101010101010101;
    for (std::size_t stretch = first; stretch <= last; ++stretch) {
        // Eight stretches not written at a time.
        std::uint64_t eight = 1;
        if (stretch % FLAGS_AT_ONCE == 0 && stretch + FLAGS_AT_ONCE <= last + 1)
            std::memcpy(&eight, s.written.data() + stretch, FLAGS_AT_ONCE);
        if (eight == 0) {
            stretch += FLAGS_AT_ONCE - 1;
            continue;
        }
        const std::size_t group_begin = stretch << STRETCH_SHIFT, group_end = group_begin + FLAGS_AT_ONCE * STRETCH_ADDRESSES;
        if (eight == EVERY_FLAG && every_plane && group_begin >= fill.begin && group_end <= fill.end) {
            // Eight whole stretches written, as a saying's rows have them: zeroed at once.
            std::fill_n(s.planes.begin() + static_cast<std::ptrdiff_t>(group_begin), FLAGS_AT_ONCE * STRETCH_ADDRESSES, 0);
            std::memset(s.written.data() + stretch, 0, FLAGS_AT_ONCE);
            stretch += FLAGS_AT_ONCE - 1;
            continue;
        }
        if (!s.written[stretch]) continue;
        const std::size_t begin = stretch << STRETCH_SHIFT, end = begin + STRETCH_ADDRESSES;
        if (every_plane && begin >= fill.begin && end <= fill.end) {
            // A whole stretch of zeros in every plane, as a clear has it.
            std::fill_n(s.planes.begin() + static_cast<std::ptrdiff_t>(begin), STRETCH_ADDRESSES, 0);
            s.written[stretch] = 0;
            continue;
        }
        store_fill(s, fill, std::max(fill.begin, begin), std::min(fill.end, end));
    }
}

// A later fill does all an earlier one would have done when it stores into
// each address and each plane the earlier would have.
bool covers(const AdapterState::PendingFill& later, const AdapterState::PendingFill& earlier) {
    return !earlier.due() ||
           (later.begin <= earlier.begin && later.end >= earlier.end && (later.planes & earlier.planes) == earlier.planes);
}

// The monochrome monitor shows the graphics page only when the 6845 runs it
// at the monitor's rates (lines of 54 character clocks, 18.5 kHz; frames of
// 370 scan lines, 50 Hz) and lays it out as the card's memory holds it:
// 45 clocks of 16 pixels across, 87 rows of 4 scan lines, one per bank.
bool crtc_shows_hercules_graphics(const AdapterState& s) {
    const std::array<std::uint8_t, 32>& r = s.crtc;
    const int scan_lines_per_row = r[CRTC_MAX_SCAN_LINE] + 1;
    const int line_clocks = r[CRTC_HORIZONTAL_TOTAL] + 1;
    const int frame_lines = (r[CRTC_VERTICAL_TOTAL] + 1) * scan_lines_per_row + r[CRTC_VERTICAL_ADJUST];
    const VideoMode page = *video_mode(MODE_HERCULES_GRAPHICS);
    return line_clocks == MONITOR_LINE_CLOCKS && frame_lines == MONITOR_FRAME_LINES && scan_lines_per_row == page.banks &&
           r[CRTC_HORIZONTAL_DISPLAYED] * GRAPHICS_PIXELS_PER_CLOCK == page.width &&
           r[CRTC_VERTICAL_DISPLAYED] * scan_lines_per_row == page.height;
}

void update_hercules(AdapterState& s) {
    const bool graphics = (s.hercules_config & HERCULES_ALLOW_GRAPHICS) && (s.hercules_mode_control & HERCULES_GRAPHICS) &&
                          (s.hercules_mode_control & HERCULES_VIDEO_ON) && crtc_shows_hercules_graphics(s);
    const std::uint8_t wanted = graphics ? MODE_HERCULES_GRAPHICS : MODE_TEXT_MONO;
    if (s.mode.number == wanted) return;
    s.mode = *video_mode(wanted);
    s.bios_mode = MODE_TEXT_MONO;
    notify_display(s);
}

}  // namespace

namespace {

// Not a static in adapter_state(): every port and memory access would check
// first whether it was made yet. Nothing uses the card before main.
AdapterState card;

}  // namespace

AdapterState& adapter_state() { return card; }

void notify_display(AdapterState& s) {
    const bool graphics = s.mode.layout != MemoryLayout::text;
    if (graphics == s.showed_graphics) return;
    s.showed_graphics = graphics;
    if (s.display_listener) s.display_listener(graphics);
}

void note_memory_state(AdapterState& s) {
    s.memory_ready = !s.planes.empty() && !s.deferred_work && !s.pending_fill.due();
}

void settle_memory(AdapterState& s) {
    settle(s);
    if (s.pending_fill.due()) {
        fill_planes(s, s.pending_fill);
        s.pending_fill = {};
    }
    note_memory_state(s);
}

void enter_mode(AdapterState& s, const VideoMode& mode) {
    s.mode = mode;
    s.pending_fill = {};
    note_memory_state(s);
    std::fill(s.planes.begin(), s.planes.end(), 0);
    std::fill(s.written.begin(), s.written.end(), 0);
    std::fill(s.packed.begin(), s.packed.end(), 0);
    s.map_mask = 0x0F;
    s.set_reset = s.enable_set_reset = s.read_map = 0;
    s.bit_mask = 0xFF;
    s.latches = 0;
    spread_write_logic(s);
    s.palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    s.texts.clear();
    notify_display(s);
}

void run_deferred_work(AdapterState& s) {
    std::function<void()> work;
    work.swap(s.deferred_work);  // done once: the work's own accesses find nothing owed
    note_memory_state(s);
    work();
}

void defer_until_next_access(std::function<void()> work) {
    AdapterState& s = adapter_state();
    s.deferred_work = std::move(work);
    note_memory_state(s);
}

void install_adapter(AdapterKind kind) {
    AdapterState& s = adapter_state();
    settle(s);
    auto listener = std::move(s.display_listener);
    s = AdapterState{};
    s.display_listener = std::move(listener);
    s.model = &adapter_model(kind);
    if (s.model->memory == CardMemory::planar) {
        s.planes.assign(s.model->memory_size, 0);
        s.plane_mask = s.planes.size() - 1;
        s.written.assign((s.planes.size() + STRETCH_ADDRESSES - 1) >> STRETCH_SHIFT, 0);
    }
    note_memory_state(s);
    if (s.model->memory == CardMemory::packed) s.packed.assign(s.model->memory_size, 0);
    s.bios_mode = has_mono_crtc(s) ? MODE_TEXT_MONO : MODE_TEXT_COLOUR;
    s.mode = *video_mode(s.bios_mode);
}

void on_display_change(std::function<void(bool graphics)> listener) {
    adapter_state().display_listener = std::move(listener);
}

std::uint8_t inportb(std::uint16_t port) {
    AdapterState& s = adapter_state();
    settle(s);
    if ((port == PORT_MONO_CRTC_DATA && has_mono_crtc(s)) || (port == PORT_COLOUR_CRTC_DATA && has_colour_crtc(s)))
        return s.crtc[s.crtc_index & 31];
    if (port == PORT_MONO_STATUS && has_mono_crtc(s)) {
        // Bit 7 follows the vertical retrace on a Hercules card only.
        ++s.status_reads;
        const bool retrace = has_hercules_ports(s) && (s.status_reads / 64) % 2;
        return retrace ? 0x80 : 0x00;
    }
    if (port == PORT_COLOUR_STATUS && has_colour_crtc(s)) return (++s.status_reads / 64) % 2 ? 0x09 : 0x00;
    return 0xFF;
}

namespace {

void outportb_settled(AdapterState& s, std::uint16_t port, std::uint8_t value) {
    const bool planes = !s.planes.empty();
    switch (port) {
    case PORT_SEQUENCER_INDEX: if (planes) s.sequencer_index = value; return;
    case PORT_SEQUENCER_DATA:
        if (planes && s.sequencer_index == SEQ_MAP_MASK) s.map_mask = value & 0x0F;
        spread_write_logic(s);
        return;
    case PORT_CONTROLLER_INDEX: if (planes) s.controller_index = value; return;
    case PORT_CONTROLLER_DATA:
        if (!planes) return;
        if (s.controller_index == GC_SET_RESET) s.set_reset = value & 0x0F;
        if (s.controller_index == GC_ENABLE_SET_RESET) s.enable_set_reset = value & 0x0F;
        if (s.controller_index == GC_READ_MAP) s.read_map = value & 0x03;
        spread_write_logic(s);
        return;
    case PORT_MONO_CRTC_INDEX: if (has_mono_crtc(s)) s.crtc_index = value; return;
    case PORT_COLOUR_CRTC_INDEX: if (has_colour_crtc(s)) s.crtc_index = value; return;
    case PORT_MONO_CRTC_DATA:
        if (!has_mono_crtc(s)) return;
        s.crtc[s.crtc_index & 31] = value;
        if (has_hercules_ports(s)) update_hercules(s);
        return;
    case PORT_COLOUR_CRTC_DATA: if (has_colour_crtc(s)) s.crtc[s.crtc_index & 31] = value; return;
    case PORT_HERCULES_CONFIG: if (has_hercules_ports(s)) { s.hercules_config = value; update_hercules(s); } return;
    case PORT_HERCULES_MODE: if (has_hercules_ports(s)) { s.hercules_mode_control = value; update_hercules(s); } return;
    default: return;
    }
}

[[gnu::noinline]] void outportb_settling(AdapterState& s, std::uint16_t port, std::uint8_t value) {
    settle(s);
    outportb_settled(s, port, value);
}

[[gnu::noinline]] void orb_settling(AdapterState& s, std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    settle_memory(s);
    if (planar_address(s, segment)) {
        const std::size_t at = plane_offset(s, offset);
        s.latches = s.planes[at];
        write_planes(s, at, plane_byte(s.latches, s.read_map) | value);
        return;
    }
    if (std::uint8_t* byte = packed_byte(s, segment, offset)) *byte |= value;
}

}  // namespace

void outportb(std::uint16_t port, std::uint8_t value) {
    AdapterState& s = adapter_state();
    // The bit mask, sent for nearly every byte a line draws, the short way.
    const bool bit_mask = port == PORT_CONTROLLER_DATA && s.controller_index == GC_BIT_MASK;
    if (bit_mask && !s.planes.empty() && !s.deferred_work) [[likely]] {
        s.bit_mask = value;
        s.write.bits = value * EVERY_PLANE;
        return;
    }
    if (!s.deferred_work) [[likely]] {
        outportb_settled(s, port, value);
        return;
    }
    outportb_settling(s, port, value);
}

std::uint8_t peekb(std::uint16_t segment, std::uint16_t offset) {
    AdapterState& s = adapter_state();
    settle_memory(s);
    if (planar_address(s, segment)) {
        s.latches = s.planes[plane_offset(s, offset)];
        return plane_byte(s.latches, s.read_map);
    }
    if (std::uint8_t* byte = packed_byte(s, segment, offset)) return *byte;
    return 0xFF;
}

void pokeb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    AdapterState& s = adapter_state();
    settle_memory(s);
    if (planar_address(s, segment)) {
        write_planes(s, plane_offset(s, offset), value);
        return;
    }
    if (std::uint8_t* byte = packed_byte(s, segment, offset)) *byte = value;
}

void orb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    AdapterState& s = adapter_state();
    // Drawing ORs byte after byte into plane memory: the short way for it.
    if (ready_planar_address(s, segment)) [[likely]] {
        const std::size_t at = plane_offset(s, offset);
        s.latches = s.planes[at];
        write_planes(s, at, plane_byte(s.latches, s.read_map) | value);
        return;
    }
    orb_settling(s, segment, offset, value);
}

void or_masked_bytes(std::uint16_t mask_port, std::uint16_t segment, std::span<const MaskedByte> bytes) {
    AdapterState& s = adapter_state();
    const bool bit_mask = mask_port == PORT_CONTROLLER_DATA && s.controller_index == GC_BIT_MASK;
    // The first bytes after a clear find its fill owed: made first, as any access would.
    if (bit_mask && segment == PLANAR_SEGMENT && !s.deferred_work) settle_memory(s);
    if (!bit_mask || !ready_planar_address(s, segment)) [[unlikely]] {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i == 0 || bytes[i].bits != bytes[i - 1].bits) outportb(mask_port, bytes[i].bits);
            orb(segment, bytes[i].offset, 0xFF);
        }
        return;
    }
    if (bytes.empty()) return;
    // The bit mask is the one register that changes from byte to byte: the
    // rest of the write logic holds for the whole line. Each OR reads the
    // byte into the latches and writes 0xFF back through the bit mask.
    // Kept in locals: the stores below could alias the state otherwise.
    const AdapterState::WriteLogic w = s.write;
    const std::uint32_t data = ((0xFFu * EVERY_PLANE) & ~w.set_reset_on) | w.set_reset;
    std::uint32_t* const planes = s.planes.data();
    std::uint8_t* const written = s.written.data();
    const std::size_t mask = s.plane_mask;
    std::uint32_t latches = 0;
    // As drawing has it, every plane enabled on a card whose planes every
    // offset reaches: nothing to mask. Each byte's bits take the data, its
    // other bits keep the latches.
    auto each_byte = [&](auto drawing) {
        // Four bytes a turn: the loop's own steps weigh much beside a byte's few.
#pragma GCC unroll 4
        for (const MaskedByte& byte : bytes) {
            const std::size_t at = drawing ? byte.offset : byte.offset & mask;
            const std::uint32_t bits = byte.bits * EVERY_PLANE;
            latches = planes[at];
            const std::uint32_t merged = latches ^ ((latches ^ data) & bits);
            planes[at] = drawing ? merged : (latches & ~w.planes) | (merged & w.planes);
            written[at >> STRETCH_SHIFT] = 1;
        }
    };
    const bool every_offset = mask == std::numeric_limits<decltype(MaskedByte::offset)>::max();
    if (w.planes == PLANE_BYTES.back() && every_offset) each_byte(std::true_type{});
    else each_byte(std::false_type{});
    s.latches = latches;
    s.bit_mask = bytes.back().bits;
    s.write.bits = s.bit_mask * EVERY_PLANE;
}

void fillb(std::uint16_t segment, std::uint16_t offset, std::uint8_t value, std::uint32_t count) {
    AdapterState& s = adapter_state();
    settle(s);
    if (planar_address(s, segment) && s.enable_set_reset == 0 && s.bit_mask == 0xFF &&
        offset + std::size_t{count} <= s.planes.size()) {
        // With set/reset off and every bit enabled, a store writes the byte
        // itself to each enabled plane: the latches play no part, and it
        // can wait until the memory is next used, when a later fill that
        // covers it may have made it needless.
        const std::uint32_t planes = PLANE_BYTES[s.map_mask];
        const AdapterState::PendingFill fill{offset, offset + std::size_t{count}, planes, (value * EVERY_PLANE) & planes};
        if (!covers(fill, s.pending_fill)) settle_memory(s);
        s.pending_fill = fill;
        note_memory_state(s);
        return;
    }
    settle_memory(s);
    for (std::uint32_t i = 0; i < count; ++i) pokeb(segment, static_cast<std::uint16_t>(offset + i), value);
}

}  // namespace pc
