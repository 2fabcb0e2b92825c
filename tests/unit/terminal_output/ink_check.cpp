/*
 * Compares the ink of a screen and its rendering in both directions. A pass over the source marks
 * the target pixels under each lit pixel and looks for a lit one among them; a pass over the
 * target then rejects lit pixels without a mark, so it needs the first pass complete. The first
 * mismatch ends the check and names its pixel.
 */
#include "ink_check.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace term::sample {

namespace {

// The target pixels whose area overlaps source pixel `s` along one axis.
std::pair<int, int> targets_over(int s, int source, int target) {
    const long long first = static_cast<long long>(s) * target / source;
    // Rounds the far edge up and steps back one, so that a pixel ending exactly on a boundary does
    // not claim the next target. From 640 to 400, source pixel 1 spans 0.625 to 1.25 and gives
    // targets 0 to 1.
    const long long last = (static_cast<long long>(s + 1) * target + source - 1) / source - 1;
    return {static_cast<int>(first), static_cast<int>(last)};
}

bool source_lit(const pc::Screen& s, int x, int y) {
    return !(s.palette[s.pixels[static_cast<std::size_t>(y) * s.width + x] & 0x0F] == pc::Rgb{});
}

}  // namespace

::testing::AssertionResult ink_matches(const pc::Screen& source, int width, int height,
                                       const std::function<bool(int, int)>& lit, int reach) {
    std::vector<bool> covered(static_cast<std::size_t>(width) * height, false);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            if (!source_lit(source, x, y)) continue;
            const auto [tx0, tx1] = targets_over(x, source.width, width);
            const auto [ty0, ty1] = targets_over(y, source.height, height);
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx) covered[static_cast<std::size_t>(ty) * width + tx] = true;
            bool shown = false;
            // `reach` widens only this search, not the marks in `covered`, so it never excuses ink
            // over black.
            for (int ty = std::max(0, ty0 - reach); ty <= std::min(height - 1, ty1 + reach); ++ty)
                for (int tx = std::max(0, tx0 - reach); tx <= std::min(width - 1, tx1 + reach); ++tx)
                    shown = shown || lit(tx, ty);
            if (!shown) return ::testing::AssertionFailure() << "source pixel " << x << "," << y << " vanished";
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (lit(x, y) && !covered[static_cast<std::size_t>(y) * width + x])
                return ::testing::AssertionFailure() << "target pixel " << x << "," << y << " lit over black";
    return ::testing::AssertionSuccess();
}

}  // namespace term::sample
