#include "raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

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

// The bytes the pen draws on planar memory, gathered while it is down and
// sent to the card in one call when it is lifted (or the room runs out):
// nothing else reaches the card in between.
class pen_bytes {
public:
    void add(std::uint16_t segment, std::uint16_t offset, std::uint8_t bits) {
        if (next_ == room_end()) send(segment);
        *next_++ = {offset, bits};
    }
    void send(std::uint16_t segment) {
        if (next_ == room_.data()) return;
        pc::or_masked_bytes(CONTROLLER_DATA, segment, std::span(room_.data(), next_));
        next_ = room_.data();
    }
    // Room for `count` more bytes, for a line that writes them straight in
    // and says where it stopped with taken(); null when all of it is not enough.
    pc::MaskedByte* room_for(std::uint16_t segment, std::size_t count) {
        if (count > room_.size()) return nullptr;
        if (next_ > room_end() - count) send(segment);
        return next_;
    }
    void taken(pc::MaskedByte* end) { next_ = end; }

private:
    pc::MaskedByte* room_end() { return room_.data() + room_.size(); }

    std::array<pc::MaskedByte, 256> room_;
    pc::MaskedByte* next_ = room_.data();
};

pen_bytes gathered;

std::uint16_t packed_offset(const driver_mode& m, int x, int y) {
    const int per_byte = 8 / m.bits_per_pixel;
    return static_cast<std::uint16_t>(BANK_BYTES * static_cast<std::uint32_t>(y % m.banks) +
                                      static_cast<std::uint32_t>(y / m.banks) * m.bytes_per_line +
                                      static_cast<std::uint32_t>(x / per_byte));
}

// The pen colour in every pixel of a packed byte.
std::uint8_t packed_pattern(const driver_mode& m) {
    std::uint8_t pattern = 0;
    for (int shift = 0; shift < 8; shift += m.bits_per_pixel) pattern = static_cast<std::uint8_t>(pattern | pen_colour << shift);
    return pattern;
}

// Where a pixel lives: the byte and the bits of the pixel in it.
struct pixel_place {
    std::uint16_t offset;
    std::uint8_t bits;
};

// Planar memory: set/reset supplies the colour and the bit mask picks the
// pixels; the controller's index stays on the bit mask while the pen is
// down. OR reads the byte before writing it, which loads the latches, so
// the byte's other pixels stay as they are.
class planar_bytes {
public:
    explicit planar_bytes(const driver_mode& m) : segment_(m.segment), bytes_per_line_(m.bytes_per_line) {}
    pixel_place place(int x, int y) const {
        return {static_cast<std::uint16_t>(y * bytes_per_line_ + (x >> 3)), static_cast<std::uint8_t>(0x80 >> (x & 7))};
    }
    void write(std::uint16_t offset, std::uint8_t bits) const { gathered.add(segment_, offset, bits); }
    int bytes_per_line() const { return bytes_per_line_; }

private:
    const std::uint16_t segment_;
    const int bytes_per_line_;
};

// The same for a line whose room was taken beforehand: each byte goes
// straight in after the one before.
class planar_run {
public:
    planar_run(const driver_mode& m, pc::MaskedByte* room) : next_(room), bytes_per_line_(m.bytes_per_line) {}
    void write(std::uint16_t offset, std::uint8_t bits) { *next_++ = {offset, bits}; }
    int bytes_per_line() const { return bytes_per_line_; }
    pc::MaskedByte* end() const { return next_; }

private:
    pc::MaskedByte* next_;
    const int bytes_per_line_;
};

// Packed memory: the pen's bits replace the pixels' bits in the byte.
class packed_bytes {
public:
    explicit packed_bytes(const driver_mode& m) : mode_(m), pattern_(packed_pattern(m)) {}
    pixel_place place(int x, int y) const {
        const int per_byte = 8 / mode_.bits_per_pixel;
        const int shift = (per_byte - 1 - x % per_byte) * mode_.bits_per_pixel;
        return {packed_offset(mode_, x, y), static_cast<std::uint8_t>(((1 << mode_.bits_per_pixel) - 1) << shift)};
    }
    void write(std::uint16_t offset, std::uint8_t bits) const {
        const std::uint8_t old = pc::peekb(mode_.segment, offset);
        pc::pokeb(mode_.segment, offset, static_cast<std::uint8_t>((old & ~bits) | (pattern_ & bits)));
    }

private:
    const driver_mode mode_;
    const std::uint8_t pattern_;
};

// A line's pixels, clipped to the screen, written a byte at a time: pixels
// that follow one another in the same byte go in one read and one write,
// as a driver's inner loop does.
template <typename Bytes>
void trace_line(const Bytes& bytes, int width, int height, int x0, int y0, int x1, int y1, line_start start) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    std::uint16_t offset = 0;
    std::uint8_t bits = 0;  // the pixels waiting in the byte at `offset`
    for (bool first = true;; first = false) {
        if (static_cast<unsigned>(x0) < static_cast<unsigned>(width) &&
            static_cast<unsigned>(y0) < static_cast<unsigned>(height) && !(first && start == line_start::drawn_point)) {
            const pixel_place place = bytes.place(x0, y0);
            if (bits != 0 && place.offset != offset) {
                bytes.write(offset, bits);
                bits = 0;
            }
            offset = place.offset;
            bits = static_cast<std::uint8_t>(bits | place.bits);
        }
        if (x0 == x1 && y0 == y1) break;
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; x0 += sx; }
        if (twice <= dx) { error += dx; y0 += sy; }
    }
    if (bits != 0) bytes.write(offset, bits);
}

// A line wholly on the planar screen from (x0, y0), dx across and -dy
// (dy is 0 or less) down or up, through the same pixels as trace_line,
// the byte and the bit of each kept as the line goes. When x moves more
// than y it moves on every step; otherwise y does.
template <int SX>
void trace_inside_planar(planar_run& bytes, int x0, int y0, int dx, int dy, bool down, line_start start) {
    const int row_step = down ? bytes.bytes_per_line() : -bytes.bytes_per_line();
    // The bit of the pixel at the byte's far end in the line's direction.
    constexpr unsigned LAST_BIT = SX > 0 ? 0x01 : 0x80;
    int error = dx + dy;
    unsigned offset = static_cast<unsigned>(y0 * bytes.bytes_per_line() + (x0 >> 3));
    unsigned bit = 0x80u >> (x0 & 7);
    auto step_x = [&] {
        if (bit == LAST_BIT) {
            bit = SX > 0 ? 0x80 : 0x01;
            return true;
        }
        bit = SX > 0 ? bit >> 1 : bit << 1;
        return false;
    };
    const bool first_drawn = start == line_start::drawn_point;
    if (dx >= -dy) {
        // The pixels of a row of the line that share a byte go in one write.
        unsigned bits = first_drawn ? 0 : bit;
        for (int steps = dx; steps != 0; --steps) {
            const int twice = 2 * error;
            error += dy;
            if (twice <= dx) {
                error += dx;
                if (bits != 0) bytes.write(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(bits));
                bits = 0;
                if (step_x()) offset += SX;
                offset += row_step;
            } else if (step_x()) {
                if (bits != 0) bytes.write(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(bits));
                bits = 0;
                offset += SX;
            }
            bits |= bit;
        }
        if (bits != 0) bytes.write(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(bits));
        return;
    }
    // Each pixel is in a row, and a byte, of its own.
    if (!first_drawn) bytes.write(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(bit));
    for (int steps = -dy; steps != 0; --steps) {
        if (2 * error >= dy) {
            error += dy;
            if (step_x()) offset += SX;
        }
        error += dx;
        offset += row_step;
        bytes.write(static_cast<std::uint16_t>(offset), static_cast<std::uint8_t>(bit));
    }
}

// A line that may leave the screen, or on packed memory: each pixel is
// placed as it comes. Kept apart from the lines wholly on the planar
// screen, which are most lines, so that theirs is the short way in.
[[gnu::noinline]] void trace_clipped(const driver_mode& mode, int x0, int y0, int x1, int y1, line_start start) {
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= mode.width && x1 >= mode.width) ||
        (y0 >= mode.height && y1 >= mode.height))
        return;
    if (mode.layout == memory_layout::planar)
        trace_line(planar_bytes(mode), mode.width, mode.height, x0, y0, x1, y1, start);
    else
        trace_line(packed_bytes(mode), mode.width, mode.height, x0, y0, x1, y1, start);
}

}  // namespace

void begin_pen(const driver_mode& mode, int colour) {
    pen_colour = colour & (mode.colours - 1);
    if (mode.layout != memory_layout::planar) return;
    pc::outportb(SEQUENCER_INDEX, MAP_MASK);
    pc::outportb(SEQUENCER_DATA, 0x0F);
    controller(SET_RESET, static_cast<std::uint8_t>(pen_colour));
    controller(ENABLE_SET_RESET, 0x0F);
    pc::outportb(CONTROLLER_INDEX, BIT_MASK);
}

void end_pen(const driver_mode& mode) {
    if (mode.layout != memory_layout::planar) return;
    gathered.send(mode.segment);
    controller(ENABLE_SET_RESET, 0x00);
    controller(BIT_MASK, 0xFF);
}

void draw_line(const driver_mode& mode, int x0, int y0, int x1, int y1, line_start start) {
    const bool planar = mode.layout == memory_layout::planar;
    const bool inside = static_cast<unsigned>(x0) < mode.width && static_cast<unsigned>(x1) < mode.width &&
                        static_cast<unsigned>(y0) < mode.height && static_cast<unsigned>(y1) < mode.height;
    if (planar && inside) {
        const int dx = x0 <= x1 ? x1 - x0 : x0 - x1;
        const int dy = y0 <= y1 ? y0 - y1 : y1 - y0;
        // A line writes a byte at most for each of its pixels.
        if (pc::MaskedByte* room = gathered.room_for(mode.segment, static_cast<std::size_t>(std::max(dx, -dy) + 1))) {
            planar_run bytes(mode, room);
            if (x0 <= x1) trace_inside_planar<1>(bytes, x0, y0, dx, dy, y0 < y1, start);
            else trace_inside_planar<-1>(bytes, x0, y0, dx, dy, y0 < y1, start);
            gathered.taken(bytes.end());
            return;
        }
    }
    trace_clipped(mode, x0, y0, x1, y1, start);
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
