#include "picture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace term {

namespace {

constexpr int PALETTE_SIZE = 16;

// Eight pixels read and written as one word.
constexpr int AT_ONCE = 8;
constexpr std::uint64_t LOW_NIBBLES = 0x0F0F0F0F0F0F0F0F;  // a screen pixel's index
constexpr std::uint64_t FOLDED_BITS = 0x1F1F1F1F1F1F1F1F;  // an index or MIXED
constexpr std::uint64_t MIXED_BITS = 0x1010101010101010;

std::uint64_t eight_at(const std::uint8_t* bytes) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

void put_eight(std::uint8_t* bytes, std::uint64_t eight) { std::memcpy(bytes, &eight, sizeof eight); }

const std::uint8_t* row_of(const pc::Screen& screen, int y) {
    return screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
}

// What one target row is pooled from besides its source columns: the
// screen, its ink and how blocks of it fold, and the target row's source rows.
struct RowSource {
    const pc::Screen& screen;
    const std::array<bool, PALETTE_SIZE>& ink;
    const std::uint8_t* fold;
    Span rows;
};

// The target row's pieces from `first` to `last` made from what their
// source columns fold to down the source rows: `values`, an index in the
// low bits of each (the screen row itself, when there is one source row),
// or, `folded`, an index or MIXED. A block that shows two inks is counted
// out in full; on a screen of index 0 and `one_ink` besides, none can, and
// pooling is an OR.
template <bool folded, bool one_ink>
void pool_pieces(const RowSource& source, const ColumnPiece* first, const ColumnPiece* last, const std::uint8_t* values,
                 int values_width, std::uint8_t* target) {
    // Where a short run may be copied as eight: the targets up to the last
    // piece's end are written, left to right, and no more.
    const int last_target_eight = last->target + last->targets() - AT_ONCE;
    const int last_source_eight = values_width - AT_ONCE;
    constexpr std::uint64_t bits = folded ? FOLDED_BITS : LOW_NIBBLES;
    constexpr auto byte_bits = static_cast<std::uint8_t>(bits);
    const std::uint8_t* const fold = source.fold;
    auto counted_out = [&](Span xs) { return most_common_ink(source.screen, source.ink, xs, source.rows); };
    for (const ColumnPiece* at = first; at <= last; ++at) {
        const ColumnPiece piece = *at;  // a copy, as byte stores may change what a pointer points at
        const std::uint8_t* const from = values + piece.source;
        std::uint8_t* const to = target + piece.target;
        std::uint64_t copied = 0;  // the bits of every value copied
        auto copy_eight = [&](int i) {
            const std::uint64_t eight = eight_at(from + i) & bits;
            put_eight(to + i, eight);
            copied |= eight;
        };
        if (piece.copied >= AT_ONCE) {
            // Eight at a time, the last eight overlapping the ones before.
            copy_eight(0);
            if (piece.copied > 2 * AT_ONCE) copy_eight(AT_ONCE);
            for (int i = 2 * AT_ONCE; i < piece.copied - AT_ONCE; i += AT_ONCE) copy_eight(i);
            copy_eight(piece.copied - AT_ONCE);
        } else if (piece.copied > 0) {
            if (piece.target <= last_target_eight && piece.source <= last_source_eight)
                copy_eight(0);  // the pieces after it write the bytes past it again
            else
                for (int i = 0; i < piece.copied; ++i) copied |= to[i] = from[i] & byte_bits;
        }
        if (folded && (copied & MIXED_BITS) != 0)
            for (int i = 0; i < piece.copied; ++i)
                if (to[i] == MIXED) to[i] = counted_out({piece.source + i, piece.source + i + 1});
        if (piece.pooled == 0) continue;
        const std::uint8_t* const pooled = from + piece.copied;
        if constexpr (one_ink) {
            std::uint8_t shown = pooled[0] | pooled[1];
            for (int i = 2; i < piece.pooled; ++i) shown |= pooled[i];
            to[piece.copied] = shown & byte_bits;
            continue;
        }
        std::uint8_t shown = fold[(pooled[0] & byte_bits) * FOLD_VALUES + (pooled[1] & byte_bits)];
        for (int i = 2; i < piece.pooled; ++i) shown = fold[shown * FOLD_VALUES + (pooled[i] & byte_bits)];
        to[piece.copied] = shown == MIXED ? counted_out({piece.source + piece.copied, piece.source_end()}) : shown;
    }
}

// Source columns [begin, end) of `rows` folded down into `down`. Folding in
// the background, when it is no ink, changes nothing, and neither does
// folding in the same indices again; on a screen of index 0 and `one_ink`
// besides, folding is an OR.
void fold_down(const pc::Screen& screen, Span rows, int begin, int end, const std::uint8_t* fold, bool blank_background,
               bool one_ink, std::uint8_t* down) {
    const std::uint8_t* const top = row_of(screen, rows.begin);
    int x = begin;
    for (; x + AT_ONCE <= end; x += AT_ONCE) put_eight(down + x, eight_at(top + x) & LOW_NIBBLES);
    for (; x < end; ++x) down[x] = top[x] & 0x0F;
    for (int y = rows.begin + 1; y < rows.end; ++y) {
        if (blank_background && screen.extents[static_cast<std::size_t>(y)].empty()) continue;
        const std::uint8_t* const pixels = row_of(screen, y);
        for (x = begin; x + AT_ONCE <= end; x += AT_ONCE) {
            const std::uint64_t eight = eight_at(pixels + x) & LOW_NIBBLES;
            if ((eight == 0 && blank_background) || eight == eight_at(down + x)) continue;
            if (one_ink) put_eight(down + x, eight_at(down + x) | eight);
            else
                for (int i = x; i < x + AT_ONCE; ++i) down[i] = fold[down[i] * FOLD_VALUES + (pixels[i] & 0x0F)];
        }
        for (; x < end; ++x) down[x] = fold[down[x] * FOLD_VALUES + (pixels[x] & 0x0F)];
    }
}

// What a screen's indices are as ink. When every index it shows but 0 is
// ink and 0 is not, a target pixel is index 0 just where all its source
// pixels are, so a target row's extent stands over its source rows'
// extents; when that ink is one index, it shows wherever there is ink.
struct InkShown {
    bool all_ink = false;
    bool one_ink = false;
};

InkShown ink_shown(unsigned indices, const std::array<bool, PALETTE_SIZE>& ink) {
    const unsigned inks = ink_mask(ink);
    const unsigned shown = indices & ~1u;
    const bool all_ink = !ink[0] && (shown & ~inks) == 0;
    return {all_ink, all_ink && std::has_single_bit(shown)};
}

// The screen's rows from its first to its last with ink.
Span rows_with_ink(const pc::Screen& screen) {
    int top = 0;
    int bottom = screen.height;
    while (top < bottom && screen.extents[static_cast<std::size_t>(top)].empty()) ++top;
    while (bottom > top && screen.extents[static_cast<std::size_t>(bottom - 1)].empty()) --bottom;
    return {top, bottom};
}

// The first target column of `piece` whose source columns hold `x`.
int first_target(const ColumnPiece& piece, int x) {
    return x < piece.source + piece.copied ? piece.target + (x - piece.source) : piece.target + piece.copied;
}

// The first to the last pixel of row[begin, end) that is not index 0.
RowExtent extent_of(const std::uint8_t* row, int begin, int end) {
    int x = begin;
    while (x + AT_ONCE <= end && eight_at(row + x) == 0) x += AT_ONCE;
    while (x < end && row[x] == 0) ++x;
    if (x == end) return {};
    int last = end;
    while (last - AT_ONCE >= x && eight_at(row + last - AT_ONCE) == 0) last -= AT_ONCE;
    while (row[last - 1] == 0) --last;
    return {x, last};
}

}  // namespace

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

RowExtent extent_over(const std::vector<RowExtent>& extents, int width, Span ys) {
    RowExtent over{width, 0};
    for (int y = ys.begin; y < ys.end; ++y) {
        const RowExtent row = extents[static_cast<std::size_t>(y)];
        if (!row.empty()) over = {std::min(over.begin, row.begin), std::max(over.end, row.end)};
    }
    return over;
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
    const std::array<bool, PALETTE_SIZE> ink = ink_indices(screen.palette);
    PoolPlan& plan = out.plan;
    plan_pooling(screen.width, screen.height, width, height, ink, plan);
    // The indices the picture can show: the screen's, and index 0.
    const unsigned possible = screen.indices | 1u;
    const InkShown shown = ink_shown(screen.indices, ink);
    unsigned indices = 0;
    // Only the target rows over the screen's rows from its first to its last
    // with ink are pooled: the others show index 0, as they were left.
    const Span inked_rows = rows_with_ink(screen);
    const auto first_row =
        std::partition_point(plan.rows.begin(), plan.rows.end(), [&](Span ys) { return ys.end <= inked_rows.begin; });
    const auto end_row =
        std::partition_point(first_row, plan.rows.end(), [&](Span ys) { return ys.begin < inked_rows.end; });
    if (first_row != plan.rows.begin() || end_row != plan.rows.end()) indices |= 1u;
    for (auto at = first_row; at != end_row; ++at) {
        const Span ys = *at;
        const auto ty = static_cast<std::size_t>(at - plan.rows.begin());
        const RowExtent inked = extent_over(screen.extents, screen.width, ys);
        // Outside the pieces over the source rows' extents the pixels are
        // index 0, as they were left.
        RowExtent& extent = out.extents[ty];
        if (!inked.empty()) {
            const ColumnPiece* const first = &plan.pieces[static_cast<std::size_t>(plan.first_piece[static_cast<std::size_t>(inked.begin)])];
            const ColumnPiece* const last = &plan.pieces[static_cast<std::size_t>(plan.last_piece[static_cast<std::size_t>(inked.end - 1)])];
            std::uint8_t* const target = out.pixels.data() + ty * static_cast<std::size_t>(width);
            const RowSource source{screen, ink, plan.fold.data(), ys};
            const bool folds = ys.end - ys.begin > 1;
            if (folds)
                fold_down(screen, ys, first->source, last->source_end(), plan.fold.data(), !ink[0], shown.one_ink,
                          plan.down.data());
            const std::uint8_t* const values = folds ? plan.down.data() : row_of(screen, ys.begin);
            if (shown.one_ink) pool_pieces<false, true>(source, first, last, values, screen.width, target);
            else if (folds) pool_pieces<true, false>(source, first, last, values, screen.width, target);
            else pool_pieces<false, false>(source, first, last, values, screen.width, target);
            if (shown.all_ink) {
                extent = {first_target(*first, inked.begin), first_target(*last, inked.end - 1) + 1};
                if (shown.one_ink) indices |= screen.indices & ~1u;
            } else {
                extent = extent_of(target, first->target, last->target + last->targets());
            }
            if (possible & ~indices)
                for (int x = extent.begin; x < extent.end; ++x) indices |= 1u << target[x];
        }
        if (extent.begin > 0 || extent.end < width) indices |= 1u;
    }
    out.indices = static_cast<std::uint16_t>(indices);
}

}  // namespace term
