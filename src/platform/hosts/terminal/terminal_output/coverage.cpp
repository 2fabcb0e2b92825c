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

bool enough_ink(int count, Span xs, Span ys) {
    const int across = std::min(xs.end - xs.begin, ys.end - ys.begin);
    return count > 0 && count * STROKE_SHARE_DENOMINATOR >= across * STROKE_SHARE_NUMERATOR;
}

}  // namespace

Picture cover_sub_cells(const pc::Screen& screen, int width, int height) {
    Picture out;
    out.palette = screen.palette;
    if (width <= 0 || height <= 0 || screen.width <= 0 || screen.height <= 0) return out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height, 0);

    const std::array<bool, 16> ink = ink_indices(screen.palette);
    const std::vector<Span> columns = source_spans(screen.width, width);
    const std::vector<Span> rows = source_spans(screen.height, height);
    check_summary(screen);
    const std::vector<RowExtent>& extents = screen.extents;
    // With one ink index on the screen, every sub-cell with ink shows it.
    int only_ink = -1;
    std::uint16_t inks = 0;
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i]) inks = static_cast<std::uint16_t>(inks | 1u << i);
    inks &= screen.indices;
    if (std::has_single_bit(inks)) only_ink = std::countr_zero(inks);
    // Ink pixels per source column, down the rows of one row of sub-cells.
    std::vector<int> down(static_cast<std::size_t>(screen.width));

    for (int ty = 0; ty < height; ++ty) {
        const Span ys = rows[static_cast<std::size_t>(ty)];
        RowExtent span_ink{screen.width, 0};
        for (int y = ys.begin; y < ys.end; ++y) {
            const RowExtent row = extents[static_cast<std::size_t>(y)];
            if (!row.empty()) span_ink = {std::min(span_ink.begin, row.begin), std::max(span_ink.end, row.end)};
        }
        if (span_ink.empty()) continue;
        std::fill(down.begin() + span_ink.begin, down.begin() + span_ink.end, 0);
        for (int y = ys.begin; y < ys.end; ++y) {
            const std::uint8_t* pixels = screen.pixels.data() + static_cast<std::size_t>(y) * screen.width;
            int x = span_ink.begin;
            // Over a background that is not ink, eight pixels of it at a time.
            if (!ink[0])
                for (std::uint64_t eight = 0; x + 8 <= span_ink.end; x += 8) {
                    std::memcpy(&eight, pixels + x, sizeof eight);
                    if (eight == 0) continue;
                    for (int i = x; i < x + 8; ++i) down[static_cast<std::size_t>(i)] += ink[pixels[i] & 0x0F];
                }
            for (; x < span_ink.end; ++x) down[static_cast<std::size_t>(x)] += ink[pixels[x] & 0x0F];
        }
        std::uint8_t* target = out.pixels.data() + static_cast<std::size_t>(ty) * width;
        // The spans go left to right: from the first that reaches the ink.
        const auto first = std::partition_point(columns.begin(), columns.end(),
                                                [&](const Span& xs) { return xs.end <= span_ink.begin; });
        for (auto at = first; at != columns.end() && at->begin < span_ink.end; ++at) {
            const Span xs = *at;
            int count = 0;
            for (int x = std::max(xs.begin, span_ink.begin); x < std::min(xs.end, span_ink.end); ++x)
                count += down[static_cast<std::size_t>(x)];
            if (!enough_ink(count, xs, ys)) continue;
            target[at - columns.begin()] = only_ink >= 0 ? static_cast<std::uint8_t>(only_ink) : most_common_ink(screen, ink, xs, ys);
        }
    }
    return out;
}

}  // namespace term
