#include "coverage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace term {

namespace {

// A sub-cell lights when its ink comes to at least three quarters of a
// one-pixel stroke straight across its shorter side.
constexpr int STROKE_SHARE_NUMERATOR = 3;
constexpr int STROKE_SHARE_DENOMINATOR = 4;

// Multiplied out to stay in whole numbers: a span of 4 x 6 pixels has a shorter side of 4, so it
// needs count * 4 >= 12, three ink pixels.
bool enough_ink(int count, Span xs, Span ys) {
    const int across = std::min(xs.end - xs.begin, ys.end - ys.begin);
    return count > 0 && count * STROKE_SHARE_DENOMINATOR >= across * STROKE_SHARE_NUMERATOR;
}

}  // namespace

Picture cover_sub_cells(const pc::Screen& screen, int width, int height) {
    Picture out;
    cover_sub_cells(screen, width, height, out);
    return out;
}

void cover_sub_cells(const pc::Screen& screen, int width, int height, Picture& out) {
    out.palette = screen.palette;
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) {
        out.width = out.height = 0;
        out.pixels.clear();
        out.extents.clear();
        return;
    }
    clear_picture(width, height, out);

    const std::array<bool, 16> ink = ink_indices(screen.palette);
    const std::vector<Span> columns = source_spans(screen.width, width);
    const std::vector<Span> rows = source_spans(screen.height, height);
    check_summary(screen);
    // With one ink index on the screen, every sub-cell with ink shows it.
    int only_ink = -1;
    const std::uint16_t inks = ink_mask(ink) & screen.indices;
    if (std::has_single_bit(inks)) only_ink = std::countr_zero(inks);
    // Ink pixels per source column, down the rows of one row of sub-cells,
    // and which eight columns of them (from the first with ink) may have any.
    std::vector<int> down(static_cast<std::size_t>(screen.width));
    std::vector<std::uint8_t> eights_inked(static_cast<std::size_t>(screen.width) / 8 + 1);
    // The first sub-cell whose span reaches each source column.
    std::vector<int> first_target(static_cast<std::size_t>(screen.width));
    for (int x = 0, t = 0; x < screen.width; ++x) {
        while (columns[static_cast<std::size_t>(t)].end <= x) ++t;
        first_target[static_cast<std::size_t>(x)] = t;
    }

    for (int ty = 0; ty < height; ++ty) {
        const Span ys = rows[static_cast<std::size_t>(ty)];
        const RowExtent span_ink = extent_over(screen.extents, screen.width, ys);
        if (span_ink.empty()) continue;
        // Zero from the first sub-cell's span that reaches the ink to the
        // last's, so that those spans are counted whole.
        const int counted_begin = columns[static_cast<std::size_t>(first_target[static_cast<std::size_t>(span_ink.begin)])].begin;
        const int counted_end = columns[static_cast<std::size_t>(first_target[static_cast<std::size_t>(span_ink.end - 1)])].end;
        std::fill(down.begin() + counted_begin, down.begin() + counted_end, 0);
        const std::size_t eights = static_cast<std::size_t>(span_ink.end - span_ink.begin + 7) / 8;
        std::fill(eights_inked.begin(), eights_inked.begin() + static_cast<std::ptrdiff_t>(eights), ink[0] ? 1 : 0);
        for (int y = ys.begin; y < ys.end; ++y) {
            const std::uint8_t* pixels = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
            int x = span_ink.begin;
            // Over a background that is not ink, eight pixels of it at a time.
            if (!ink[0])
                for (std::uint64_t eight = 0; x + 8 <= span_ink.end; x += 8) {
                    std::memcpy(&eight, pixels + x, sizeof eight);
                    if (eight == 0) continue;
                    eights_inked[static_cast<std::size_t>(x - span_ink.begin) / 8] = 1;
                    for (int i = x; i < x + 8; ++i) down[static_cast<std::size_t>(i)] += ink[pixels[i] & 0x0F];
                }
            if (x < span_ink.end) eights_inked[static_cast<std::size_t>(x - span_ink.begin) / 8] = 1;
            for (; x < span_ink.end; ++x) down[static_cast<std::size_t>(x)] += ink[pixels[x] & 0x0F];
        }
        std::uint8_t* target = out.pixels.data() + static_cast<std::size_t>(ty) * width;
        // Only the sub-cells that reach columns that may have ink: the
        // others have none. The spans go left to right, each looked at once.
        int next = 0;
        for (std::size_t e = 0; e < eights; ++e) {
            if (!eights_inked[e]) continue;
            const int begin = span_ink.begin + static_cast<int>(e) * 8;
            const int end = std::min(begin + 8, span_ink.end);
            int t = std::max(next, first_target[static_cast<std::size_t>(begin)]);
            for (; t < width && columns[static_cast<std::size_t>(t)].begin < end; ++t) {
                const Span xs = columns[static_cast<std::size_t>(t)];
                int count = 0;
                for (int x = xs.begin; x < xs.end; ++x) count += down[static_cast<std::size_t>(x)];
                if (!enough_ink(count, xs, ys)) continue;
                target[t] = only_ink >= 0 ? static_cast<std::uint8_t>(only_ink) : most_common_ink(screen, ink, xs, ys);
                RowExtent& lit = out.extents[static_cast<std::size_t>(ty)];
                if (lit.empty()) lit.begin = t;
                lit.end = t + 1;
            }
            next = t;
        }
    }
}

}  // namespace term
