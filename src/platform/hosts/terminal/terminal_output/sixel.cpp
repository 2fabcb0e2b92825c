#include "sixel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "escape.h"
#include "picture.h"
#include "picture_shape.h"
#include "used_colours.h"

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
// From three equal sixels on a repeat is as short and fewer to decode.
constexpr int SHORTEST_REPEAT = 3;
constexpr int PERCENT = 100;
constexpr int CHANNEL_MAX = 255;
constexpr int BACKGROUND = 0;
// With one ink colour, it is in the register after the background.
constexpr int ONLY_INK = 1;
constexpr std::size_t PALETTE_SIZE = 16;
constexpr std::uint64_t EVERY_BYTE_ONE = 0x0101010101010101;
constexpr std::uint64_t EVERY_BYTE_LOW_SEVEN = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t EVERY_BYTE_HIGH = 0x8080808080808080;

// 0xFF in each byte of eight that is not 0, 0 in the others.
std::uint64_t lit_bytes(std::uint64_t eight) {
    const std::uint64_t high = (((eight & EVERY_BYTE_LOW_SEVEN) + EVERY_BYTE_LOW_SEVEN) | eight) & EVERY_BYTE_HIGH;
    return (high >> 7) * 0xFF;
}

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

// The image the bands are cut from and where its pixels go in the sixel
// image: image row t shows source row `row_of[t]`, and source column s fills
// image columns `first_column[s]` up to `first_column[s + 1]`. The source is
// the screen itself when the image is no smaller (each image pixel repeats
// the nearest screen pixel), or the screen already shrunk to the image.
struct Source {
    ImageView image;
    const std::vector<int>& row_of;
    const std::vector<int>& first_column;
};

Source nearest_source(const ImageView& image, int image_width, int image_height, EncoderScratch& scratch) {
    std::vector<int>& row_of = scratch.image_rows;
    std::vector<int>& first_column = scratch.image_columns;
    // The tables stay as they are while the sizes do.
    const std::array<int, 4> sizes{image.width, image.height, image_width, image_height};
    if (scratch.image_tables_for == sizes) return {image, row_of, first_column};
    scratch.image_tables_for = sizes;
    row_of.resize(static_cast<std::size_t>(image_height));
    first_column.resize(static_cast<std::size_t>(image.width) + 1);
    for (int t = 0; t < image_height; ++t) row_of[static_cast<std::size_t>(t)] = host::source_row(t, image.height, image_height);
    // The first image column t whose source column t * width / image_width reaches c.
    for (int c = 0; c <= image.width; ++c)
        first_column[static_cast<std::size_t>(c)] =
            static_cast<int>((static_cast<long long>(c) * image_width + image.width - 1) / image.width);
    return {image, row_of, first_column};
}

// Where each source row may have ink: its extent of pixels that are not
// index 0, or every pixel when index 0 itself is ink.
const RowExtent* ink_extents(const ImageView& image, bool background_is_ink, EncoderScratch& scratch) {
    if (!background_is_ink) return image.extents;
    scratch.whole_rows.assign(static_cast<std::size_t>(image.height), RowExtent{0, image.width});
    return scratch.whole_rows.data();
}

// Writes the bands of the image, each from the source rows it shows.
class BandWriter {
public:
    // Defining a colour register does not select it: the first band selects.
    static constexpr int NONE_SELECTED = -1;
    static constexpr int WHOLE_SIXEL = (1 << PIXEL_ROWS_PER_BAND) - 1;

    BandWriter(const Source& source, const UsedColours& used, int image_width, int image_height, std::string& out,
               EncoderScratch& scratch)
        : source_(source),
          image_width_(image_width),
          image_height_(image_height),
          single_ink_(used.colours.size() == ONLY_INK + 1),
          extents_(ink_extents(source.image, used.slot[BACKGROUND] != BACKGROUND, scratch)),
          out_(out),
          bits_(scratch.band) {
        bits_.resize(static_cast<std::size_t>(source.image.width));
        register_of_ = used.slot;
    }

    void write(int top) {
        if (top > 0) out_ += NEXT_BAND;
        paint_black(top);
        gather_rows(top);
        const std::uint32_t present = ink_in_band();
        if (present == 0) return;
        out_ += BAND_START;
        if (std::has_single_bit(present)) {
            select(std::countr_zero(present));
            append_sixels();
            return;
        }
        for (std::uint32_t left = present;;) {
            const int next = std::countr_zero(left);
            left &= ~(1u << next);
            select(next);
            or_rows_into_bits([next](std::uint8_t reg) { return reg == next; });
            append_sixels();
            if (left == 0) return;
            out_ += BAND_START;
        }
    }

private:
    // A source row with ink and the sixel bits (band rows) that show it.
    struct BandRow {
        int y;
        std::uint8_t bits;
        RowExtent extent;
    };

    // The band's rows within the image, all across in the background's black:
    // the ink is drawn over it. Some terminals leave pixels not set in a
    // colour of their own, others paint only as far as the data reach.
    void paint_black(int top) {
        const int rows = std::min(PIXEL_ROWS_PER_BAND, image_height_ - top);
        select(BACKGROUND);
        out_ += REPEAT;
        append_number(out_, image_width_);
        out_ += static_cast<char>(SIXEL_BASE + (WHOLE_SIXEL >> (PIXEL_ROWS_PER_BAND - rows)));
    }

    void select(int reg) {
        if (reg == selected_) return;
        out_ += SELECT;
        append_number(out_, reg);
        selected_ = reg;
    }

    // The source rows of the band that may have ink, and the columns
    // between the first and the last of their ink.
    void gather_rows(int top) {
        rows_.clear();
        span_ = {source_.image.width, 0};
        const int count = std::min(PIXEL_ROWS_PER_BAND, image_height_ - top);
        for (int k = 0; k < count; ++k) {
            const int y = source_.row_of[static_cast<std::size_t>(top + k)];
            if (!rows_.empty() && rows_.back().y == y) {
                rows_.back().bits = static_cast<std::uint8_t>(rows_.back().bits | 1u << k);
                continue;
            }
            const RowExtent extent = extents_[static_cast<std::size_t>(y)];
            if (extent.empty()) continue;
            rows_.push_back({y, static_cast<std::uint8_t>(1u << k), extent});
            span_.begin = std::min(span_.begin, extent.begin);
            span_.end = std::max(span_.end, extent.end);
        }
    }

    // The ink registers the band uses; `bits_` gets the band's sixels of
    // all its ink together, which is the answer when there is one colour.
    std::uint32_t ink_in_band() {
        if (rows_.empty()) return 0;
        or_rows_into_bits([](std::uint8_t reg) { return reg != BACKGROUND; });
        std::uint8_t any = 0;
        for (int x = span_.begin; x < span_.end; ++x) any |= bits_[static_cast<std::size_t>(x)];
        if (any == 0) return 0;
        if (single_ink_) return 1u << ONLY_INK;
        std::uint32_t present = 0;
        for (const BandRow& r : rows_) {
            const std::uint8_t* pixels = source_.image.row(r.y);
            for (int x = r.extent.begin; x < r.extent.end; ++x) present |= 1u << register_of_[pixels[x] & 0x0F];
        }
        return present & ~(1u << BACKGROUND);
    }

    // Sets bit k of each column's sixel where band row k passes `test`.
    template <typename Test>
    void or_rows_into_bits(Test test) {
        std::array<std::uint8_t, PALETTE_SIZE> passes;
        for (std::size_t index = 0; index < passes.size(); ++index) passes[index] = test(register_of_[index]) ? 0xFF : 0;
        // When the background fails and every other index the image uses
        // passes, the pixels that pass are the ones that are not index 0.
        bool lit_pass = passes[BACKGROUND] == 0;
        for (std::size_t index = 1; index < passes.size(); ++index)
            if (source_.image.indices & (1u << index)) lit_pass = lit_pass && passes[index] == 0xFF;
        std::uint8_t* const bits = bits_.data();
        std::fill(bits + span_.begin, bits + span_.end, 0);
        for (const BandRow& r : rows_) {
            const std::uint8_t* const pixels = source_.image.row(r.y);
            int x = r.extent.begin;
            if (passes[BACKGROUND] == 0) {
                // Eight pixels at a time over the black background.
                const std::uint64_t row_bits = r.bits * EVERY_BYTE_ONE;
                for (std::uint64_t eight = 0; x + 8 <= r.extent.end; x += 8) {
                    std::memcpy(&eight, pixels + x, sizeof eight);
                    if (eight == 0) continue;
                    if (lit_pass) {
                        std::uint64_t sixels;
                        std::memcpy(&sixels, bits + x, sizeof sixels);
                        sixels |= lit_bytes(eight) & row_bits;
                        std::memcpy(bits + x, &sixels, sizeof sixels);
                        continue;
                    }
                    for (int i = x; i < x + 8; ++i)
                        bits[i] = static_cast<std::uint8_t>(bits[i] | (passes[pixels[i] & 0x0F] & r.bits));
                }
            }
            for (; x < r.extent.end; ++x) bits[x] = static_cast<std::uint8_t>(bits[x] | (passes[pixels[x] & 0x0F] & r.bits));
        }
    }

    // Up to the last column that has a pixel set; the rest of the band stays
    // as the background left it. Equal neighbours of the source are one run;
    // the columns before the span are blank.
    void append_sixels() {
        const std::uint8_t* const bits = bits_.data();
        const std::vector<int>& first = source_.first_column;
        int end = span_.end;
        while (end > span_.begin && bits[end - 1] == 0) --end;
        for (int x = 0; x < end;) {
            const std::uint8_t sixel = x < span_.begin ? 0 : bits[x];
            int run = std::max(x + 1, span_.begin);
            while (run < end && bits[run] == sixel) ++run;
            append_run(out_, static_cast<char>(SIXEL_BASE + sixel),
                       first[static_cast<std::size_t>(run)] - first[static_cast<std::size_t>(x)]);
            x = run;
        }
    }

    const Source& source_;
    const int image_width_;
    const int image_height_;
    const bool single_ink_;
    const RowExtent* const extents_;
    std::array<std::uint8_t, PALETTE_SIZE> register_of_{};
    std::string& out_;
    std::vector<std::uint8_t>& bits_;
    std::vector<BandRow> rows_;
    RowExtent span_;
    int selected_ = NONE_SELECTED;
};

}  // namespace

std::string sixel_frame(const pc::Screen& screen, const Placement& placement) {
    EncoderScratch scratch;
    return sixel_frame(screen, placement, scratch);
}

std::string sixel_frame(const pc::Screen& screen, const Placement& placement, EncoderScratch& scratch) {
    std::string out;
    if (placement.empty() || screen.width <= 0 || screen.height <= 0) return out;
    // Growing, the screen is read as it is; shrinking, it is pooled first.
    const bool grows = placement.pixels.width >= screen.width && placement.pixels.height >= screen.height;
    ImageView image = image_of(screen);
    if (!grows) {
        pool_screen(screen, placement.pixels.width, placement.pixels.height, scratch.pooled);
        image = image_of(scratch.pooled);
    }
    const Source source = grows ? nearest_source(image, placement.pixels.width, placement.pixels.height, scratch)
                                : nearest_source(image, image.width, image.height, scratch);
    const UsedColours used = used_colours(image);
    append_cursor_to(out, placement.row, placement.column);
    out += IMAGE_START;
    append_number(out, placement.pixels.width);
    out += ';';
    append_number(out, placement.pixels.height);
    append_colour_definitions(out, used.colours);
    BandWriter writer(source, used, placement.pixels.width, placement.pixels.height, out, scratch);
    for (int top = 0; top < placement.pixels.height; top += PIXEL_ROWS_PER_BAND) writer.write(top);
    out += STRING_TERMINATOR;
    return out;
}

}  // namespace term
