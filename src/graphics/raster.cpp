#include "raster.h"

#include <array>
#include <cstdlib>
#include <span>

#include "adapter.h"
#include "font_image.h"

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
    // For lines that write their bytes straight in: where the next byte
    // goes and where the room ends; taken() says where they stopped.
    pc::MaskedByte* next() const { return next_; }
    pc::MaskedByte* room_end() { return room_.data() + room_.size(); }
    void taken(pc::MaskedByte* end) { next_ = end; }
    // The bytes up to `end` sent, for a line that needs more than is left:
    // where its bytes go now.
    pc::MaskedByte* emptied(std::uint16_t segment, pc::MaskedByte* end) {
        next_ = end;
        send(segment);
        return next_;
    }
    static constexpr int ROOM = 256;

private:

    std::array<pc::MaskedByte, std::size_t{ROOM}> room_;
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

// Where the pen is on planar memory: the byte and the bit of its pixel.
struct planar_pen {
    unsigned offset;
    std::uint8_t bit;
};

planar_pen planar_place(int bytes_per_line, int x, int y) {
    return {static_cast<unsigned>(y * bytes_per_line + (x >> 3)), static_cast<std::uint8_t>(0x80u >> (x & 7))};
}

// Planar memory: set/reset supplies the colour and the bit mask picks the
// pixels; the controller's index stays on the bit mask while the pen is
// down. OR reads the byte before writing it, which loads the latches, so
// the byte's other pixels stay as they are.
class planar_bytes {
public:
    explicit planar_bytes(const driver_mode& m) : segment_(m.segment), bytes_per_line_(m.bytes_per_line) {}
    pixel_place place(int x, int y) const {
        const planar_pen pen = planar_place(bytes_per_line_, x, y);
        return {static_cast<std::uint16_t>(pen.offset), pen.bit};
    }
    void write(std::uint16_t offset, std::uint8_t bits) const { gathered.add(segment_, offset, bits); }

private:
    const std::uint16_t segment_;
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

// The bit of the pixel one across in direction SX: 0 past the byte's end.
template <int SX>
std::uint8_t next_bit(std::uint8_t bit) {
    return static_cast<std::uint8_t>(SX > 0 ? bit >> 1 : bit << 1);
}

// The first bit of a byte in direction SX.
template <int SX>
constexpr std::uint8_t FIRST_BIT = SX > 0 ? 0x80 : 0x01;

pc::MaskedByte* put(pc::MaskedByte* next, unsigned offset, std::uint8_t bits) {
    *next = {static_cast<std::uint16_t>(offset), bits};
    return next + 1;
}

// A line wholly on the planar screen from the pen, `across` pixels in
// direction SX and `down` rows (row_step bytes each), through the same
// pixels as trace_line, its bytes written from `next`; the pen ends on the
// line's last pixel. Bresenham's error is kept doubled and offset so that
// each step tests its sign alone. When the line moves more across than down
// the pixels of a row that share a byte go in one write; otherwise each
// pixel is in a row, and a byte, of its own.
template <int SX>
pc::MaskedByte* planar_line(pc::MaskedByte* next, planar_pen& pen, int across, int down, int row_step, bool first_drawn) {
    // Kept in locals: the stores of the bytes could alias the pen otherwise.
    unsigned offset = pen.offset;
    std::uint8_t bit = pen.bit;
    if (across >= down) {
        std::uint8_t bits = first_drawn ? 0 : bit;
        const int new_row = 2 * across - 2 * down, same_row = -2 * down;
        for (int error = across - 2 * down, steps = across; steps != 0; --steps) {
            bit = next_bit<SX>(bit);
            if (error <= 0) {
                error += new_row;
                if (bits != 0) next = put(next, offset, bits);
                bits = 0;
                offset += row_step;
            } else {
                error += same_row;
                if (bit == 0 && bits != 0) {
                    next = put(next, offset, bits);
                    bits = 0;
                }
            }
            if (bit == 0) {
                bit = FIRST_BIT<SX>;
                offset += SX;
            }
            bits |= bit;
        }
        if (bits != 0) next = put(next, offset, bits);
    } else {
        if (!first_drawn) next = put(next, offset, bit);
        if (across == 0) {
            // Straight down or up: the same bit in every row.
            for (pc::MaskedByte* const end = next + down; next != end;) {
                offset += row_step;
                next = put(next, offset, bit);
            }
            pen.offset = offset;
            return next;
        }
        const int new_column = 2 * across - 2 * down, same_column = 2 * across;
        int error = 2 * across - down;
        for (pc::MaskedByte* const end = next + down; next != end;) {
            if (error >= 0) {
                error += new_column;
                bit = next_bit<SX>(bit);
                if (bit == 0) {
                    bit = FIRST_BIT<SX>;
                    offset += SX;
                }
            } else {
                error += same_column;
            }
            offset += row_step;
            next = put(next, offset, bit);
        }
    }
    pen = {offset, bit};
    return next;
}

// A glyph's strokes wholly on the planar screen, each line's bytes written
// straight into the pen's room, the pen's place carried from one line to
// the next: only a move finds its byte and bit from its coordinates.
void planar_strokes(const driver_mode& mode, std::span<const std::uint8_t> commands, int origin_x, int baseline,
                    const std::array<std::int16_t, 256>& pixels) {
    // A glyph's commands, checked when its font was, reach its end command.
    if (commands.empty()) return;
    const int bytes_per_line = mode.bytes_per_line;
    planar_pen pen = planar_place(bytes_per_line, origin_x, baseline);
    int x = 0, y = 0;  // the pen, in pixels right of the origin and above the baseline
    bool on_ink = false;
    // Kept here while the strokes go: the stores of the bytes could alias the pen's room otherwise.
    pc::MaskedByte* next = gathered.next();
    pc::MaskedByte* const room_end = gathered.room_end();
    for (const std::uint8_t* at = commands.data(); at[0] != STROKE_END; at += 3) {
        const int to_x = pixels[at[1]], to_y = pixels[at[2]];
        if (const std::uint8_t op = at[0]; op == STROKE_DRAW) {
            const int dx = to_x - x, across = dx >= 0 ? dx : -dx;
            int down = y - to_y, row_step = bytes_per_line;
            if (down < 0) {
                down = -down;
                row_step = -row_step;
            }
            // A line writes a byte at most for each of its pixels, fewer
            // than its steps across and down together.
            const int most_bytes = across + down + 1;
            if (room_end - next < most_bytes) next = gathered.emptied(mode.segment, next);
            if (most_bytes <= pen_bytes::ROOM) {
                next = dx >= 0 ? planar_line<1>(next, pen, across, down, row_step, on_ink)
                               : planar_line<-1>(next, pen, across, down, row_step, on_ink);
            } else {
                // Longer than all the pen's room: a byte at a time.
                draw_line(mode, origin_x + x, baseline - y, origin_x + to_x, baseline - to_y,
                          on_ink ? line_start::drawn_point : line_start::new_point);
                next = gathered.next();
                pen = planar_place(bytes_per_line, origin_x + to_x, baseline - to_y);
            }
            on_ink = true;
        } else {
            pen = planar_place(bytes_per_line, origin_x + to_x, baseline - to_y);
            on_ink = false;
        }
        x = to_x;
        y = to_y;
    }
    gathered.taken(next);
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

// Any line, clipped to the screen, on planar or packed memory: each pixel
// is placed as it comes. Kept apart from the strokes wholly on the planar
// screen, which are most of them, so that theirs is the short way in.
[[gnu::noinline]] void draw_line(const driver_mode& mode, int x0, int y0, int x1, int y1, line_start start) {
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= mode.width && x1 >= mode.width) ||
        (y0 >= mode.height && y1 >= mode.height))
        return;
    if (mode.layout == memory_layout::planar)
        trace_line(planar_bytes(mode), mode.width, mode.height, x0, y0, x1, y1, start);
    else
        trace_line(packed_bytes(mode), mode.width, mode.height, x0, y0, x1, y1, start);
}

void draw_strokes(const driver_mode& mode, std::span<const std::uint8_t> commands, int origin_x, int baseline,
                  const std::array<std::int16_t, 256>& pixels, const stroke_box& box) {
    if (mode.layout == memory_layout::planar && box.left >= 0 && box.top >= 0 && box.right < mode.width && box.bottom < mode.height) {
        planar_strokes(mode, commands, origin_x, baseline, pixels);
        return;
    }
    int pen_x = origin_x, pen_y = baseline;
    bool pen_on_ink = false;
    for (std::size_t at = 0; at + 3 <= commands.size() && commands[at] != STROKE_END; at += 3) {
        const int x = origin_x + pixels[commands[at + 1]];
        const int y = baseline - pixels[commands[at + 2]];
        const bool draws = commands[at] == STROKE_DRAW;
        if (draws) draw_line(mode, pen_x, pen_y, x, y, pen_on_ink ? line_start::drawn_point : line_start::new_point);
        pen_x = x;
        pen_y = y;
        pen_on_ink = draws;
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
