/*
 * Works out the tables for shrinking or growing a screen to a picture. Each axis is cut into spans
 * of source pixels; the column spans are then merged into pieces, so that runs kept one for one
 * can be handled together. The fold table depends on the ink alone and the rest on the sizes
 * alone, so each half is rebuilt only when its own inputs change.
 */
#include "pool_plan.h"

#include <algorithm>

namespace term {

namespace {

void plan_columns(int source, int target, PoolPlan& plan) {
    plan.pieces.clear();
    int next = 0;  // the next target column
    for (const Span& xs : source_spans(source, target)) {
        // A piece not yet closed by a pooled column takes the next column
        // when it follows on: one for one, or pooled.
        if (!plan.pieces.empty()) {
            ColumnPiece& open = plan.pieces.back();
            // Five columns to three give spans [0,1), [1,3), [3,5): the second closes the first
            // piece with pooled 2, and the third must open another. Growing, a repeated source
            // column also opens one, since it begins before source_end().
            if (open.pooled == 0 && xs.begin == open.source_end()) {
                if (xs.end - xs.begin == 1) ++open.copied;
                else open.pooled = xs.end - xs.begin;
                ++next;
                continue;
            }
        }
        const bool one = xs.end - xs.begin == 1;
        plan.pieces.push_back({next++, xs.begin, one ? 1 : 0, one ? 0 : xs.end - xs.begin});
    }
    // Growing two columns to four makes three pieces, and source column 0 lies in pieces 0 and 1,
    // hence a first and a last.
    plan.first_piece.assign(static_cast<std::size_t>(source), -1);
    plan.last_piece.assign(static_cast<std::size_t>(source), -1);
    for (std::size_t p = 0; p < plan.pieces.size(); ++p)
        for (int x = plan.pieces[p].source; x < plan.pieces[p].source_end(); ++x) {
            int& first = plan.first_piece[static_cast<std::size_t>(x)];
            if (first < 0) first = static_cast<int>(p);
            plan.last_piece[static_cast<std::size_t>(x)] = static_cast<int>(p);
        }
}

void plan_fold(const std::array<bool, 16>& ink, PoolPlan& plan) {
    auto inked = [&](int value) { return value == MIXED || ink[static_cast<std::size_t>(value)]; };
    for (int a = 0; a < FOLD_VALUES; ++a)
        for (int b = 0; b < FOLD_VALUES; ++b) {
            // Without ink in b, a stays even if it is not ink either, which keeps the top left
            // index.
            const int folded = !inked(b) ? a : !inked(a) ? b : a == b ? a : MIXED;
            plan.fold[static_cast<std::size_t>(a * FOLD_VALUES + b)] = static_cast<std::uint8_t>(folded);
        }
}

}  // namespace

std::vector<Span> source_spans(int source, int target) {
    std::vector<Span> out(static_cast<std::size_t>(target));
    for (int t = 0; t < target; ++t) {
        const int begin = static_cast<int>(static_cast<long long>(t) * source / target);
        const int end = static_cast<int>(static_cast<long long>(t + 1) * source / target);
        // Growing, the division can give an empty span, as [0,0) for the first of four from two;
        // it is widened to one pixel.
        out[static_cast<std::size_t>(t)] = {begin, std::max(begin + 1, end)};
    }
    return out;
}

std::uint16_t ink_mask(const std::array<bool, 16>& ink) {
    unsigned mask = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) mask |= ink[i] ? 1u << i : 0u;
    return static_cast<std::uint16_t>(mask);
}

void plan_pooling(int source_width, int source_height, int width, int height, const std::array<bool, 16>& ink,
                  PoolPlan& plan) {
    const int ink_bits = ink_mask(ink);
    // A mask is never negative, so the initial -1 forces the first build.
    if (plan.fold_ink != ink_bits) {
        plan_fold(ink, plan);
        plan.fold_ink = ink_bits;
    }
    if (plan.source_width == source_width && plan.source_height == source_height && plan.width == width &&
        plan.height == height)
        return;
    plan_columns(source_width, width, plan);
    plan.rows = source_spans(source_height, height);
    plan.down.resize(static_cast<std::size_t>(source_width));
    plan.source_width = source_width;
    plan.source_height = source_height;
    plan.width = width;
    plan.height = height;
}

}  // namespace term
