#include "sixel.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "escape.h"
#include "picture.h"
#include "used_colours.h"

namespace term {

namespace {

// P2 = 0: pixels not drawn show colour register 0, defined black below.
constexpr std::string_view IMAGE_START = "\x1bP0;0q\"1;1;";
constexpr std::string_view IMAGE_END = "\x1b\\";
constexpr char SIXEL_BASE = '?';
constexpr char REPEAT = '!';
constexpr char SELECT = '#';
constexpr char BAND_START = '$';
constexpr char NEXT_BAND = '-';
// From three equal sixels on a repeat is as short and fewer to decode.
constexpr int SHORTEST_REPEAT = 3;
constexpr int PERCENT = 100;
constexpr int CHANNEL_MAX = 255;
constexpr int BACKGROUND = 0;
// With one ink colour, it is in the register after the background.
constexpr int ONLY_INK = 1;

int percent(std::uint8_t channel) { return (channel * PERCENT + CHANNEL_MAX / 2) / CHANNEL_MAX; }

void append_colour_definitions(std::string& out, const std::vector<pc::Rgb>& colours) {
    for (std::size_t r = 0; r < colours.size(); ++r) {
        out += SELECT;
        append_number(out, static_cast<int>(r));
        out += ";2;";
        append_number(out, percent(colours[r].r));
        out += ';';
        append_number(out, percent(colours[r].g));
        out += ';';
        append_number(out, percent(colours[r].b));
    }
}

void append_run(std::string& out, char sixel, int count) {
    if (count >= SHORTEST_REPEAT) {
        out += REPEAT;
        append_number(out, count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// Up to the last column that has a pixel set; the rest of the band stays as
// the background left it.
void append_sixels(std::string& out, const std::vector<std::uint8_t>& bits) {
    std::size_t end = bits.size();
    while (end > 0 && bits[end - 1] == 0) --end;
    for (std::size_t x = 0; x < end;) {
        std::size_t run = x + 1;
        while (run < end && bits[run] == bits[x]) ++run;
        append_run(out, static_cast<char>(SIXEL_BASE + bits[x]), static_cast<int>(run - x));
        x = run;
    }
}

// Writes the bands of an image whose pixels are colour registers.
class BandWriter {
public:
    // Defining a colour register does not select it: the first band selects.
    static constexpr int NONE_SELECTED = -1;

    BandWriter(const std::vector<std::uint8_t>& registers, int width, int height, int register_count, std::string& out)
        : registers_(registers),
          width_(width),
          height_(height),
          single_ink_(register_count == ONLY_INK + 1),
          out_(out),
          bits_(static_cast<std::size_t>(width)),
          selected_(NONE_SELECTED) {}

    void write(int top) {
        const std::uint32_t present = ink_in_band(top);
        if (present == 0) {
            ++pending_bands_;
            return;
        }
        out_.append(static_cast<std::size_t>(pending_bands_), NEXT_BAND);
        pending_bands_ = 1;
        if (std::has_single_bit(present)) {
            select(std::countr_zero(present));
            append_sixels(out_, bits_);
            return;
        }
        // The colour already selected goes first: one selection fewer.
        std::uint32_t left = present;
        int next = (selected_ != NONE_SELECTED && (present & (1u << selected_))) ? selected_ : std::countr_zero(left);
        for (;;) {
            left &= ~(1u << next);
            select(next);
            write_colour(top, next);
            if (left == 0) return;
            out_ += BAND_START;
            next = std::countr_zero(left);
        }
    }

private:
    int band_rows(int top) const { return std::min(PIXEL_ROWS_PER_BAND, height_ - top); }

    const std::uint8_t* row(int y) const { return registers_.data() + static_cast<std::size_t>(y) * width_; }

    void select(int reg) {
        if (reg == selected_) return;
        out_ += SELECT;
        append_number(out_, reg);
        selected_ = reg;
    }

    // The ink registers the band uses; `bits_` gets the band's sixels of
    // all its ink together, which is the answer when there is one colour.
    std::uint32_t ink_in_band(int top) {
        or_rows_into_bits(top, [](std::uint8_t reg) { return reg != BACKGROUND; });
        std::uint8_t any = 0;
        for (const std::uint8_t b : bits_) any |= b;
        if (any == 0) return 0;
        if (single_ink_) return 1u << ONLY_INK;
        std::uint32_t present = 0;
        const std::uint8_t* reg = row(top);
        const std::size_t count = static_cast<std::size_t>(band_rows(top)) * bits_.size();
        for (std::size_t i = 0; i < count; ++i) present |= 1u << reg[i];
        return present & ~(1u << BACKGROUND);
    }

    void write_colour(int top, int colour) {
        or_rows_into_bits(top, [colour](std::uint8_t reg) { return reg == colour; });
        append_sixels(out_, bits_);
    }

    // Sets bit k of each column's sixel where row k of the band passes `test`.
    template <typename Test>
    void or_rows_into_bits(int top, Test test) {
        std::uint8_t* const bits = bits_.data();
        const std::size_t width = bits_.size();
        std::fill(bits, bits + width, 0);
        for (int k = 0; k < band_rows(top); ++k) {
            const std::uint8_t* const reg = row(top + k);
            for (std::size_t x = 0; x < width; ++x) bits[x] |= static_cast<std::uint8_t>(test(reg[x]) << k);
        }
    }

    const std::vector<std::uint8_t>& registers_;
    const int width_;
    const int height_;
    const bool single_ink_;
    std::string& out_;
    std::vector<std::uint8_t> bits_;
    int selected_;
    int pending_bands_ = 0;
};

}  // namespace

std::string sixel_frame(const pc::Screen& screen, const Placement& placement) {
    std::string out;
    if (placement.empty() || screen.width <= 0 || screen.height <= 0) return out;
    Picture picture = pool_screen(screen, placement.width, placement.height);
    const UsedColours used = used_colours(picture);
    const std::array<std::uint8_t, 16> slot = used.slot;
    for (std::uint8_t& pixel : picture.pixels) pixel = slot[pixel & 0x0F];
    append_cursor_to(out, placement.row, placement.column);
    out += IMAGE_START;
    append_number(out, picture.width);
    out += ';';
    append_number(out, picture.height);
    append_colour_definitions(out, used.colours);
    BandWriter writer(picture.pixels, picture.width, picture.height, static_cast<int>(used.colours.size()), out);
    for (int top = 0; top < picture.height; top += PIXEL_ROWS_PER_BAND) writer.write(top);
    out += IMAGE_END;
    return out;
}

}  // namespace term
