#include "sixel_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "escape.h"
#include "placement.h"

namespace term {

namespace {

// Every pixel is painted (each band starts in black all across), so
// whatever a terminal shows where no pixel was set (colour register 0, or
// its own background) never shows.
constexpr std::string_view IMAGE_START = "\x1bP0;0q\"1;1;";
constexpr char SIXEL_BASE = '?';
constexpr char REPEAT = '!';
constexpr char SELECT = '#';
constexpr char BAND_START = '$';
constexpr char NEXT_BAND = '-';
constexpr std::string_view RGB_DEFINITION = ";2;";
// From three equal sixels on a repeat is as short and fewer to decode.
constexpr int SHORTEST_REPEAT = 3;
constexpr int PERCENT = 100;
constexpr int CHANNEL_MAX = 255;
constexpr int WHOLE_SIXEL = (1 << PIXEL_ROWS_PER_BAND) - 1;
constexpr std::uint64_t EVERY_BYTE_ONE = 0x0101010101010101;
constexpr int AT_ONCE = 8;
// The most a register's definition takes ("#15;2;100;100;100"), and a
// band besides its sixels: the band's start, its black, a selection and
// carriage return for each register. A run of sixels takes no more
// characters than the image columns it covers, so a register's sixels
// take at most the image's width, and eight written at once reach at
// most seven past them.
constexpr std::size_t DEFINITION_ROOM = 24;
constexpr std::size_t BAND_ROOM = 8 + LONGEST_NUMBER;
constexpr std::size_t REGISTER_ROOM = 16;

int percent(std::uint8_t channel) { return (channel * PERCENT + CHANNEL_MAX / 2) / CHANNEL_MAX; }

// Eight bytes from `bytes`, the first in the low byte, and back.
static_assert(std::endian::native == std::endian::little);

std::uint64_t eight_at(const std::uint8_t* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

void put_eight(char* at, std::uint64_t eight) { std::memcpy(at, &eight, sizeof eight); }

// Where the run of `sixel` from `x` ends, at `end` at the latest: eight
// sixels at a time, then the rest one by one.
int run_end(const std::uint8_t* bits, int x, int end, std::uint8_t sixel) {
    const std::uint64_t same = sixel * EVERY_BYTE_ONE;
    for (; x + AT_ONCE <= end; x += AT_ONCE)
        if (const std::uint64_t differ = eight_at(bits + x) ^ same) return x + std::countr_zero(differ) / 8;
    while (x < end && bits[x] == sixel) ++x;
    return x;
}

constexpr std::uint64_t EVERY_BYTE_HIGH = 0x8080808080808080;
constexpr std::uint64_t SIXEL_BASE_EIGHT = SIXEL_BASE * EVERY_BYTE_ONE;
// A stretch is written as it is when the sixels three on from its start
// can be read too: eight and the two after.
constexpr int STRETCH_READ = AT_ONCE + 2;

// Where the first byte of eight that is 0 lies, AT_ONCE if none is.
int first_zero_byte(std::uint64_t eight) {
    const std::uint64_t zeros = (eight - EVERY_BYTE_ONE) & ~eight & EVERY_BYTE_HIGH;
    return zeros == 0 ? AT_ONCE : std::countr_zero(zeros) / 8;
}

// `count` sixels `sixel` written at `at`, as a repeat from three on.
char* put_run(char* at, char sixel, int count) {
    if (count >= SHORTEST_REPEAT) {
        *at++ = REPEAT;
        at = write_number(at, count);
        *at++ = sixel;
        return at;
    }
    for (int i = 0; i < count; ++i) *at++ = sixel;
    return at;
}

// The end of `bits` up to `end` without the blank sixels at its end, not
// before `begin`.
int without_blank_end(const std::uint8_t* bits, int begin, int end) {
    while (end - AT_ONCE >= begin && eight_at(bits + end - AT_ONCE) == 0) end -= AT_ONCE;
    while (end > begin && bits[end - 1] == 0) --end;
    return end;
}

}  // namespace

SixelWriter::SixelWriter(int width, int height, int registers, const std::vector<int>& first_column, std::string& out,
                         std::vector<char>& room)
    : width_(width),
      height_(height),
      first_column_(first_column),
      one_to_one_(first_column.back() == static_cast<int>(first_column.size()) - 1),
      band_room_(BAND_ROOM + static_cast<std::size_t>(registers) * (static_cast<std::size_t>(width) + REGISTER_ROOM)),
      out_(out),
      room_(room) {
    const std::size_t needed = IMAGE_START.size() + 2 * LONGEST_NUMBER + 1 +
                               static_cast<std::size_t>(registers) * DEFINITION_ROOM + band_room_;
    if (room_.size() < needed) room_.resize(needed);
    at_ = room_.data();
    black_run_[0] = REPEAT;
    black_run_length_ = static_cast<std::size_t>(write_number(black_run_.data() + 1, width) - black_run_.data());
}

void SixelWriter::start_image(const std::vector<pc::Rgb>& colours) {
    at_ = std::copy(IMAGE_START.begin(), IMAGE_START.end(), at_);
    at_ = write_number(at_, width_);
    *at_++ = ';';
    at_ = write_number(at_, height_);
    for (std::size_t r = 0; r < colours.size(); ++r) {
        *at_++ = SELECT;
        at_ = write_number(at_, static_cast<int>(r));
        at_ = std::copy(RGB_DEFINITION.begin(), RGB_DEFINITION.end(), at_);
        at_ = write_number(at_, percent(colours[r].r));
        *at_++ = ';';
        at_ = write_number(at_, percent(colours[r].g));
        *at_++ = ';';
        at_ = write_number(at_, percent(colours[r].b));
    }
}

// The band's rows within the image, all across in the background's black:
// the ink is drawn over it. Some terminals leave pixels not set in a
// colour of their own, others paint only as far as the data reach.
void SixelWriter::start_band(int top) {
    const auto written = static_cast<std::size_t>(at_ - room_.data());
    if (room_.size() - written < band_room_) {
        room_.resize(std::max(2 * room_.size(), written + band_room_));
        at_ = room_.data() + written;
    }
    // A local cursor, so that each character written need not be assumed
    // to change the writer's own.
    char* at = at_;
    if (top > 0) *at++ = NEXT_BAND;
    const int rows = std::min(PIXEL_ROWS_PER_BAND, height_ - top);
    at = select(at, BACKGROUND);
    std::memcpy(at, black_run_.data(), black_run_.size());
    at += black_run_length_;
    *at++ = static_cast<char>(SIXEL_BASE + (WHOLE_SIXEL >> (PIXEL_ROWS_PER_BAND - rows)));
    at_ = at;
}

// Up to the last column that has a pixel set; the rest of the band stays
// as the background left it. Equal neighbours of the source are one run.
void SixelWriter::ink(int reg, const std::uint8_t* bits, RowExtent span) {
    char* at = at_;
    *at++ = BAND_START;
    at = select(at, reg);
    const int end = without_blank_end(bits, span.begin, span.end);
    const int* const first_column = first_column_.data();
    // The columns before the span are blank, as are any at its start.
    int x = 0;
    if (end > 0 && span.begin > 0) {
        x = run_end(bits, span.begin, end, 0);
        at = put_run(at, SIXEL_BASE, first_column[x]);
    }
    // One image column to a source column, a run shorter than three is
    // written as its sixels: up to the next three equal sixels, eight at a
    // time are written as they are, and the three start a run.
    const int last_stretch = one_to_one_ ? end - STRETCH_READ : -1;
    while (x < end) {
        if (x <= last_stretch) {
            const std::uint64_t here = eight_at(bits + x), next = eight_at(bits + x + 1);
            const int triple = first_zero_byte((here ^ next) | (next ^ eight_at(bits + x + 2)));
            put_eight(at, here + SIXEL_BASE_EIGHT);
            at += triple;
            x += triple;
            if (triple == AT_ONCE) continue;
        }
        const std::uint8_t sixel = bits[x];
        const int next = run_end(bits, x + 1, end, sixel);
        at = put_run(at, static_cast<char>(SIXEL_BASE + sixel), first_column[next] - first_column[x]);
        x = next;
    }
    at_ = at;
}

void SixelWriter::end_image() { out_.append(room_.data(), at_); }

char* SixelWriter::select(char* at, int reg) {
    if (reg == selected_) return at;
    selected_ = reg;
    *at++ = SELECT;
    return write_number(at, reg);
}

}  // namespace term
