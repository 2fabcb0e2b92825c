#include "picture.h"

#include <algorithm>
#include <cstring>

namespace term {

namespace {

constexpr int PALETTE_SIZE = 16;
// What a group of pixels shows, besides one ink index: no ink, or several.
constexpr std::uint8_t NO_INK = 0xFF;
constexpr std::uint8_t MIXED = 0xFE;

std::uint8_t combined(std::uint8_t so_far, std::uint8_t here) {
    if (here == NO_INK || here == so_far) return so_far;
    return so_far == NO_INK ? here : MIXED;
}

// One row of target pixels, in two passes: down the source rows it covers,
// keeping what each column shows, then across each target pixel's columns.
// A block showing two different inks is counted out in full.
class RowPooler {
public:
    RowPooler(const pc::Screen& screen, int width)
        : screen_(screen), columns_(source_spans(screen.width, width)), down_(static_cast<std::size_t>(screen.width)) {
        ink_ = ink_indices(screen.palette);
        for (std::size_t i = 0; i < ink_of_.size(); ++i)
            ink_of_[i] = ink_[i] ? static_cast<std::uint8_t>(i) : NO_INK;
    }

    // Only the target pixels over `ink`, the columns where the rows are
    // not all index 0, are written: elsewhere they show index 0.
    void pool(Span ys, RowExtent ink, std::uint8_t* target) {
        // The target columns that cover part of the extent, and their sources.
        const auto first = std::partition_point(columns_.begin(), columns_.end(),
                                                [&](const Span& xs) { return xs.end <= ink.begin; });
        const auto last = std::partition_point(first, columns_.end(), [&](const Span& xs) { return xs.begin < ink.end; });
        if (first == last) return;
        const auto begin = static_cast<std::size_t>(first->begin);
        const auto end = static_cast<std::size_t>((last - 1)->end);
        // Locals, so that byte stores need not be assumed to change them.
        const std::array<std::uint8_t, 16> ink_of = ink_of_;
        std::uint8_t* const down = down_.data();
        const std::uint8_t* const top = row(ys.begin);
        for (std::size_t x = begin; x < end; ++x) down[x] = ink_of[top[x] & 0x0F];
        for (int y = ys.begin + 1; y < ys.end; ++y) {
            const std::uint8_t* const pixels = row(y);
            for (std::size_t x = begin; x < end; ++x) down[x] = combined(down[x], ink_of[pixels[x] & 0x0F]);
        }
        target += first - columns_.begin();
        for (auto column = first; column != last; ++column) {
            const Span& xs = *column;
            std::uint8_t shown = down[xs.begin];
            for (int x = xs.begin + 1; x < xs.end; ++x) shown = combined(shown, down[x]);
            if (shown == MIXED) shown = most_common_ink(screen_, ink_, xs, ys);
            else if (shown == NO_INK) shown = top[xs.begin] & 0x0F;
            *target++ = shown;
        }
    }

private:
    const std::uint8_t* row(int y) const { return screen_.pixels.data() + static_cast<std::size_t>(y) * screen_.width; }

    const pc::Screen& screen_;
    const std::vector<Span> columns_;
    std::array<bool, 16> ink_{};
    std::array<std::uint8_t, 16> ink_of_{};
    std::vector<std::uint8_t> down_;
};

}  // namespace

std::vector<Span> source_spans(int source, int target) {
    std::vector<Span> out(static_cast<std::size_t>(target));
    for (int t = 0; t < target; ++t) {
        const int begin = static_cast<int>(static_cast<long long>(t) * source / target);
        const int end = static_cast<int>(static_cast<long long>(t + 1) * source / target);
        out[static_cast<std::size_t>(t)] = {begin, std::max(begin + 1, end)};
    }
    return out;
}

std::uint8_t most_common_ink(const pc::Screen& s, const std::array<bool, 16>& ink, Span xs, Span ys) {
    std::array<int, PALETTE_SIZE> count{};
    std::size_t best = 0;
    for (int y = ys.begin; y < ys.end; ++y) {
        const std::uint8_t* row = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
        for (int x = xs.begin; x < xs.end; ++x) {
            const std::size_t index = row[x] & 0x0F;
            if (ink[index] && ++count[index] > count[best]) best = index;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::array<bool, 16> ink_indices(const std::array<pc::Rgb, 16>& palette) {
    std::array<bool, 16> ink{};
    for (std::size_t i = 0; i < palette.size(); ++i) ink[i] = is_ink(palette[i]);
    return ink;
}

namespace {

constexpr std::size_t WORDS_AT_ONCE = 4;
constexpr std::size_t BYTES_AT_ONCE = WORDS_AT_ONCE * sizeof(std::uint64_t);

bool all_zero(const std::uint8_t* bytes) {
    std::array<std::uint64_t, WORDS_AT_ONCE> words;
    std::memcpy(words.data(), bytes, BYTES_AT_ONCE);
    return (words[0] | words[1] | words[2] | words[3]) == 0;
}

RowExtent row_extent(const std::uint8_t* row, std::size_t width) {
    std::size_t begin = 0;
    while (begin + BYTES_AT_ONCE <= width && all_zero(row + begin)) begin += BYTES_AT_ONCE;
    while (begin < width && row[begin] == 0) ++begin;
    if (begin == width) return {};
    std::size_t end = width;
    while (end >= begin + BYTES_AT_ONCE && all_zero(row + end - BYTES_AT_ONCE)) end -= BYTES_AT_ONCE;
    while (row[end - 1] == 0) --end;
    return {static_cast<int>(begin), static_cast<int>(end)};
}

}  // namespace

std::vector<RowExtent> row_extents(const std::uint8_t* pixels, int width, int height) {
    std::vector<RowExtent> extents(static_cast<std::size_t>(std::max(height, 0)));
    const auto length = static_cast<std::size_t>(std::max(width, 0));
    for (std::size_t y = 0; y < extents.size(); ++y) extents[y] = row_extent(pixels + y * length, length);
    return extents;
}

Picture pool_screen(const pc::Screen& screen, int width, int height) {
    Picture out;
    out.palette = screen.palette;
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) return out;
    out.width = width;
    out.height = height;
    if (width == screen.width && height == screen.height) {
        // Each pixel stands for itself.
        out.pixels = screen.pixels;
        for (std::uint8_t& pixel : out.pixels) pixel &= 0x0F;
        return out;
    }
    out.pixels.resize(static_cast<std::size_t>(width) * height);
    RowPooler pooler(screen, width);
    const std::vector<RowExtent> extents = row_extents(screen.pixels.data(), screen.width, screen.height);
    std::uint8_t* target = out.pixels.data();
    for (const Span& ys : source_spans(screen.height, height)) {
        RowExtent ink{screen.width, 0};
        for (int y = ys.begin; y < ys.end; ++y) {
            const RowExtent row = extents[static_cast<std::size_t>(y)];
            if (row.empty()) continue;
            ink = {std::min(ink.begin, row.begin), std::max(ink.end, row.end)};
        }
        // Outside the extent the pixels are index 0, as resize() left them.
        if (!ink.empty()) pooler.pool(ys, ink, target);
        target += width;
    }
    return out;
}

}  // namespace term
