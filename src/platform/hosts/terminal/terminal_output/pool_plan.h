// How pool_screen shares a screen's pixels out among a picture's: worked
// out once for a pair of sizes and a palette's ink, and kept in the picture
// while they stay.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace term {

// A run of source pixels, [begin, end).
struct Span {
    int begin = 0;
    int end = 0;
};

// The source pixels each of `target` pixels covers along an axis of `source`
// pixels: shrinking, the spans share the source out with none left over;
// growing, each is the one pixel it lies in.
std::vector<Span> source_spans(int source, int target);

// Target columns from `target` on and the source columns from `source` on
// that they stand for: `copied` columns one for one, then, unless `pooled`
// is 0, one target column standing for the next `pooled` source columns.
struct ColumnPiece {
    int target = 0;
    int source = 0;
    int copied = 0;
    int pooled = 0;
    int targets() const { return copied + (pooled > 0 ? 1 : 0); }
    int source_end() const { return source + copied + pooled; }
};

// What a block of pixels folds to, pixel by pixel from its top left one, is
// its ink while it shows one, MIXED once it shows two, and else the top left
// pixel's index.
constexpr std::uint8_t MIXED = 16;
constexpr int FOLD_VALUES = 17;  // the sixteen indices and MIXED

struct PoolPlan {
    int source_width = 0;
    int source_height = 0;
    int width = 0;
    int height = 0;
    std::vector<ColumnPiece> pieces;  // left to right, every target column once
    std::vector<int> first_piece;     // each source column: the first piece whose sources hold it
    std::vector<int> last_piece;      // and the last
    std::vector<Span> rows;           // each target row: the source rows it stands for
    std::vector<std::uint8_t> down;   // a target row's source columns, each folded down its source rows
    // fold[a * FOLD_VALUES + b]: a block that folds to a with a pixel or
    // column that folds to b added below or to its right; for the ink of
    // fold_ink (bit i: index i is ink), or none yet when it is negative.
    std::array<std::uint8_t, FOLD_VALUES * FOLD_VALUES> fold{};
    int fold_ink = -1;
};

// The indices `ink` marks as ink, bit i for index i.
std::uint16_t ink_mask(const std::array<bool, 16>& ink);

// `plan` made for pooling a `source_width` x `source_height` screen whose
// ink is `ink` to `width` x `height` (each at least 1), keeping what it
// already holds for the same sizes or ink.
void plan_pooling(int source_width, int source_height, int width, int height, const std::array<bool, 16>& ink,
                  PoolPlan& plan);

}  // namespace term
