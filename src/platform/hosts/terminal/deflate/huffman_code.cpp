#include "huffman_code.h"

#include <algorithm>
#include <array>

namespace term::deflate {

namespace {

constexpr std::size_t MOST_SYMBOLS = LITERAL_LENGTH_SYMBOLS;
constexpr std::size_t MOST_NODES = 2 * MOST_SYMBOLS - 1;

// A symbol seen `count` times, as count << 16 | symbol: sorting the
// numbers sorts by count.
using Leaf = std::uint64_t;
constexpr int SYMBOL_BITS = 16;
constexpr Leaf leaf(std::uint32_t count, std::size_t symbol) { return static_cast<Leaf>(count) << SYMBOL_BITS | symbol; }
constexpr std::uint32_t count_of(Leaf l) { return static_cast<std::uint32_t>(l >> SYMBOL_BITS); }
constexpr std::size_t symbol_of(Leaf l) { return static_cast<std::size_t>(l & 0xFFFF); }

// How many leaves lie at each depth of a Huffman tree of `leaves` (in
// ascending count), built with two queues: the leaves, and the joined
// nodes, which come out in ascending count too.
struct DepthCounts {
    std::array<int, MOST_NODES + 1> leaves{};  // at each depth
    int deepest = 0;
};

DepthCounts depth_counts(std::span<const Leaf> leaves) {
    const std::size_t n = leaves.size();
    std::array<std::uint64_t, MOST_NODES> weight;
    std::array<std::uint16_t, MOST_NODES> parent;
    for (std::size_t i = 0; i < n; ++i) weight[i] = count_of(leaves[i]);
    std::size_t next_leaf = 0, next_joined = n;
    const auto smallest = [&](std::size_t made) {
        if (next_leaf < n && (next_joined == made || weight[next_leaf] <= weight[next_joined])) return next_leaf++;
        return next_joined++;
    };
    for (std::size_t made = n; made < 2 * n - 1; ++made) {
        const std::size_t a = smallest(made), b = smallest(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<std::uint16_t>(made);
    }
    // Depths from the root down: a node's parent was made after it.
    std::array<int, MOST_NODES> depth;
    depth[2 * n - 2] = 0;
    DepthCounts out;
    for (std::size_t i = 2 * n - 1; i-- > 0;) {
        if (i != 2 * n - 2) depth[i] = depth[parent[i]] + 1;
        if (i < n) ++out.leaves[static_cast<std::size_t>(depth[i])];
        out.deepest = std::max(out.deepest, depth[i]);
    }
    return out;
}

// Leaves deeper than `limit` moved up, the code staying complete: two
// leaves at the deepest level go, their parent's place becomes a leaf, and
// a leaf higher up becomes a node over two leaves one level down.
void limit_depths(DepthCounts& depths, int limit) {
    auto& at_depth = depths.leaves;
    for (int deep = depths.deepest; deep > limit; --deep) {
        while (at_depth[static_cast<std::size_t>(deep)] > 0) {
            int higher = deep - 2;
            while (at_depth[static_cast<std::size_t>(higher)] == 0) --higher;
            at_depth[static_cast<std::size_t>(deep)] -= 2;
            at_depth[static_cast<std::size_t>(deep - 1)] += 1;
            at_depth[static_cast<std::size_t>(higher + 1)] += 2;
            at_depth[static_cast<std::size_t>(higher)] -= 1;
        }
    }
}

}  // namespace

void huffman_lengths(std::span<const std::uint32_t> counts, int limit, std::span<std::uint8_t> lengths) {
    std::fill(lengths.begin(), lengths.end(), 0);
    std::array<Leaf, MOST_SYMBOLS> leaf_room;
    std::size_t n = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) leaf_room[n++] = leaf(counts[i], i);
    for (std::size_t i = 0; n < 2; ++i)
        if (counts[i] == 0) leaf_room[n++] = leaf(0, i);
    const std::span<Leaf> leaves = std::span(leaf_room).first(n);
    std::sort(leaves.begin(), leaves.end());
    DepthCounts depths = depth_counts(leaves);
    limit_depths(depths, limit);
    // The shortest lengths to the most frequent symbols.
    std::size_t next = n;
    for (int depth = 1; depth <= std::min(limit, depths.deepest); ++depth)
        for (int k = 0; k < depths.leaves[static_cast<std::size_t>(depth)]; ++k)
            lengths[symbol_of(leaves[--next])] = static_cast<std::uint8_t>(depth);
}

void canonical_codes(std::span<const std::uint8_t> lengths, std::span<Bits> codes) {
    std::array<std::uint32_t, LONGEST_CODE + 2> with_length{};
    for (const std::uint8_t length : lengths) ++with_length[length];
    with_length[0] = 0;
    std::array<std::uint32_t, LONGEST_CODE + 2> next{};
    for (int length = 1; length <= LONGEST_CODE; ++length)
        next[static_cast<std::size_t>(length)] = (next[static_cast<std::size_t>(length - 1)] + with_length[static_cast<std::size_t>(length - 1)]) << 1;
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        codes[symbol] = length == 0 ? Bits{} : Bits{reversed(next[static_cast<std::size_t>(length)]++, length), length};
    }
}

}  // namespace term::deflate
