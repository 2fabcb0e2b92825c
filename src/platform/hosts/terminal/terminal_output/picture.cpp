#include "picture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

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

constexpr std::size_t AT_ONCE = 8;
constexpr std::uint64_t NO_INK_AT_ONCE = 0xFFFFFFFFFFFFFFFF;

std::uint64_t eight_at(const std::uint8_t* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

// One row of target pixels, in two passes: down the source rows it covers,
// keeping what each column shows, then across each target pixel's columns.
// A block showing two different inks is counted out in full. Eight source
// pixels of the background at a time are passed over, when the background
// is no ink.
class RowPooler {
public:
    RowPooler(const pc::Screen& screen, int width)
        : screen_(screen),
          columns_(source_spans(screen.width, width)),
          covering_(static_cast<std::size_t>(screen.width)),
          down_(static_cast<std::size_t>(screen.width)) {
        ink_ = ink_indices(screen.palette);
        for (std::size_t i = 0; i < ink_of_.size(); ++i)
            ink_of_[i] = ink_[i] ? static_cast<std::uint8_t>(i) : NO_INK;
        for (std::size_t t = columns_.size(); t-- > 0;)
            for (int x = columns_[t].begin; x < columns_[t].end; ++x) {
                Span& over = covering_[static_cast<std::size_t>(x)];
                if (over.end == 0) over.end = static_cast<int>(t) + 1;
                over.begin = static_cast<int>(t);
            }
    }

    // Only the target pixels over `ink`, the columns where the rows are
    // not all index 0, are written: elsewhere they show index 0. Of those,
    // a target pixel all of whose source columns show no ink and whose first
    // source pixel is index 0 shows index 0 too. Gives the extent of the
    // target row and adds the indices its pixels show.
    RowExtent pool(Span ys, RowExtent ink, std::uint8_t* target, unsigned& indices) {
        // The target columns that cover part of the extent, and their sources.
        const auto first = std::partition_point(columns_.begin(), columns_.end(),
                                                [&](const Span& xs) { return xs.end <= ink.begin; });
        const auto last = std::partition_point(first, columns_.end(), [&](const Span& xs) { return xs.begin < ink.end; });
        if (first == last) return {};
        const auto begin = static_cast<std::size_t>(first->begin);
        const auto end = static_cast<std::size_t>((last - 1)->end);
        // Locals, so that byte stores need not be assumed to change them.
        const std::array<std::uint8_t, 16> ink_of = ink_of_;
        const bool blank_background = ink_of[0] == NO_INK;
        std::uint8_t* const down = down_.data();
        const std::uint8_t* const top = row(ys.begin);
        std::size_t x = begin;
        for (; blank_background && x + AT_ONCE <= end; x += AT_ONCE) {
            if (eight_at(top + x) == 0) {
                std::memcpy(down + x, &NO_INK_AT_ONCE, AT_ONCE);
                continue;
            }
            for (std::size_t i = x; i < x + AT_ONCE; ++i) down[i] = ink_of[top[i] & 0x0F];
        }
        for (; x < end; ++x) down[x] = ink_of[top[x] & 0x0F];
        for (int y = ys.begin + 1; y < ys.end; ++y) {
            const std::uint8_t* const pixels = row(y);
            x = begin;
            for (; blank_background && x + AT_ONCE <= end; x += AT_ONCE) {
                if (eight_at(pixels + x) == 0) continue;
                for (std::size_t i = x; i < x + AT_ONCE; ++i) down[i] = combined(down[i], ink_of[pixels[i] & 0x0F]);
            }
            for (; x < end; ++x) down[x] = combined(down[x], ink_of[pixels[x] & 0x0F]);
        }
        RowExtent extent;
        const auto first_target = static_cast<int>(first - columns_.begin());
        const auto end_target = static_cast<int>(last - columns_.begin());
        int next_target = first_target;  // the targets before it are done
        for (x = begin; x < end;) {
            if (x + AT_ONCE <= end && eight_at(down + x) == NO_INK_AT_ONCE && eight_at(top + x) == 0) {
                x += AT_ONCE;
                continue;
            }
            if (down[x] == NO_INK && top[x] == 0) {
                ++x;
                continue;
            }
            const Span over = covering_[x];
            for (int t = std::max(next_target, over.begin); t < std::min(over.end, end_target); ++t) {
                const Span& xs = columns_[static_cast<std::size_t>(t)];
                std::uint8_t shown = down[xs.begin];
                for (int c = xs.begin + 1; c < xs.end; ++c) shown = combined(shown, down[c]);
                if (shown == MIXED) shown = most_common_ink(screen_, ink_, xs, ys);
                else if (shown == NO_INK) shown = top[xs.begin] & 0x0F;
                target[t] = shown;
                indices |= 1u << shown;
                if (t > next_target) indices |= 1u;  // the targets passed over show index 0
                next_target = t + 1;
                if (shown == 0) continue;
                if (extent.empty()) extent.begin = t;
                extent.end = t + 1;
            }
            ++x;
        }
        if (next_target < end_target) indices |= 1u;
        return extent;
    }

private:
    const std::uint8_t* row(int y) const { return screen_.pixels.data() + static_cast<std::size_t>(y) * screen_.width; }

    const pc::Screen& screen_;
    const std::vector<Span> columns_;
    std::vector<Span> covering_;  // each source column: the target columns whose spans hold it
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

void check_summary(const pc::Screen& screen) {
    if (screen.extents.size() != static_cast<std::size_t>(std::max(screen.height, 0)))
        throw std::invalid_argument("a screen without the summary of its pixels");
}

ImageView image_of(const pc::Screen& screen) {
    check_summary(screen);
    return {screen.width, screen.height, screen.pixels.data(), &screen.palette, screen.indices, screen.extents.data()};
}

ImageView image_of(const Picture& picture) {
    return {picture.width, picture.height, picture.pixels.data(), &picture.palette, picture.indices, picture.extents.data()};
}

void clear_picture(int width, int height, Picture& into) {
    const std::size_t size = static_cast<std::size_t>(width) * height;
    if (into.width != width || into.height != height || into.pixels.size() != size) {
        into.pixels.assign(size, 0);
        into.extents.assign(static_cast<std::size_t>(height), {});
    }
    into.width = width;
    into.height = height;
    for (int y = 0; y < height; ++y) {
        RowExtent& extent = into.extents[static_cast<std::size_t>(y)];
        std::uint8_t* const row = into.pixels.data() + static_cast<std::size_t>(y) * width;
        if (!extent.empty()) std::fill(row + extent.begin, row + extent.end, 0);
        extent = {};
    }
}


Picture pool_screen(const pc::Screen& screen, int width, int height) {
    Picture out;
    pool_screen(screen, width, height, out);
    return out;
}

void pool_screen(const pc::Screen& screen, int width, int height, Picture& out) {
    check_summary(screen);
    out.palette = screen.palette;
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) {
        out = Picture{};
        out.palette = screen.palette;
        return;
    }
    if (width == screen.width && height == screen.height) {
        // Each pixel stands for itself.
        out.width = width;
        out.height = height;
        out.pixels = screen.pixels;
        out.extents = screen.extents;
        out.indices = screen.indices;
        return;
    }
    clear_picture(width, height, out);
    RowPooler pooler(screen, width);
    unsigned indices = 0;
    std::uint8_t* target = out.pixels.data();
    RowExtent* extent = out.extents.data();
    for (const Span& ys : source_spans(screen.height, height)) {
        RowExtent ink{screen.width, 0};
        for (int y = ys.begin; y < ys.end; ++y) {
            const RowExtent row = screen.extents[static_cast<std::size_t>(y)];
            if (row.empty()) continue;
            ink = {std::min(ink.begin, row.begin), std::max(ink.end, row.end)};
        }
        // Outside the extent the pixels are index 0, as they were left.
        if (!ink.empty()) *extent = pooler.pool(ys, ink, target, indices);
        if (extent->begin > 0 || extent->end < width) indices |= 1u;
        target += width;
        ++extent;
    }
    out.indices = static_cast<std::uint16_t>(indices);
}

}  // namespace term
