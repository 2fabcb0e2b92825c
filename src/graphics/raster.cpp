#include "raster.h"

#include <cstdlib>

#include "adapter.h"

namespace {

constexpr std::uint16_t CONTROLLER_INDEX = 0x3CE, CONTROLLER_DATA = 0x3CF;
constexpr std::uint16_t SEQUENCER_INDEX = 0x3C4, SEQUENCER_DATA = 0x3C5;
constexpr std::uint8_t SET_RESET = 0, ENABLE_SET_RESET = 1, BIT_MASK = 8, MAP_MASK = 2;
constexpr std::uint32_t BANK_BYTES = 0x2000;

void controller(std::uint8_t index, std::uint8_t value) {
    pc::outportb(CONTROLLER_INDEX, index);
    pc::outportb(CONTROLLER_DATA, value);
}

int pen_colour = 0;

std::uint16_t packed_offset(const driver_mode& m, int x, int y) {
    const int per_byte = 8 / m.bits_per_pixel;
    return static_cast<std::uint16_t>(BANK_BYTES * static_cast<std::uint32_t>(y % m.banks) +
                                      static_cast<std::uint32_t>(y / m.banks) * m.bytes_per_line +
                                      static_cast<std::uint32_t>(x / per_byte));
}

void put_pixel(const driver_mode& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return;
    if (m.layout == memory_layout::planar) {
        // Set/reset supplies the colour; the bit mask picks the pixel; the
        // read loads the latches so the other pixels of the byte stay.
        const auto offset = static_cast<std::uint16_t>(y * m.bytes_per_line + x / 8);
        controller(BIT_MASK, static_cast<std::uint8_t>(0x80 >> (x % 8)));
        pc::peekb(m.segment, offset);
        pc::pokeb(m.segment, offset, 0xFF);
        return;
    }
    const int per_byte = 8 / m.bits_per_pixel;
    const int shift = (per_byte - 1 - x % per_byte) * m.bits_per_pixel;
    const auto mask = static_cast<std::uint8_t>(((1 << m.bits_per_pixel) - 1) << shift);
    const std::uint16_t offset = packed_offset(m, x, y);
    const std::uint8_t old = pc::peekb(m.segment, offset);
    pc::pokeb(m.segment, offset, static_cast<std::uint8_t>((old & ~mask) | ((pen_colour << shift) & mask)));
}

}  // namespace

void begin_pen(const driver_mode& mode, int colour) {
    pen_colour = colour & (mode.colours - 1);
    if (mode.layout != memory_layout::planar) return;
    pc::outportb(SEQUENCER_INDEX, MAP_MASK);
    pc::outportb(SEQUENCER_DATA, 0x0F);
    controller(SET_RESET, static_cast<std::uint8_t>(pen_colour));
    controller(ENABLE_SET_RESET, 0x0F);
}

void end_pen(const driver_mode& mode) {
    if (mode.layout != memory_layout::planar) return;
    controller(ENABLE_SET_RESET, 0x00);
    controller(BIT_MASK, 0xFF);
}

void draw_line(const driver_mode& mode, int x0, int y0, int x1, int y1) {
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= mode.width && x1 >= mode.width) ||
        (y0 >= mode.height && y1 >= mode.height))
        return;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        put_pixel(mode, x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; x0 += sx; }
        if (twice <= dx) { error += dx; y0 += sy; }
    }
}

void clear_screen(const driver_mode& mode) {
    if (mode.layout == memory_layout::planar) {
        pc::outportb(SEQUENCER_INDEX, MAP_MASK);
        pc::outportb(SEQUENCER_DATA, 0x0F);
        controller(ENABLE_SET_RESET, 0x00);
        controller(BIT_MASK, 0xFF);
        pc::fillb(mode.segment, 0, 0, static_cast<std::uint32_t>(mode.bytes_per_line) * mode.height);
        return;
    }
    const std::uint32_t lines_per_bank = (mode.height + mode.banks - 1u) / mode.banks;
    for (int bank = 0; bank < mode.banks; ++bank)
        pc::fillb(mode.segment, static_cast<std::uint16_t>(BANK_BYTES * static_cast<std::uint32_t>(bank)), 0,
                  lines_per_bank * mode.bytes_per_line);
}
