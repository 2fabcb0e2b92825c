/*
 * Writes one final deflate block, in the fixed codes or in codes made for the block, whichever
 * takes fewer bits. The block holds tokens and the counts of their symbols; write_final() builds
 * both candidates from the counts, prices them with payload_bits(), and only then sends the header
 * and tokens through a BitWriter. Tokens and counts must describe the same symbols, since the
 * price also sets the room the writer gets. clear() empties both for a new block.
 */
#include "deflate_block.h"

#include <algorithm>
#include <span>

#include "bit_writer.h"
#include "huffman_code.h"

namespace term::deflate {

namespace {

// The header sends each of these lengths in 3 bits, so none may pass 7.
constexpr int LONGEST_LENGTH_CODE = 7;
constexpr int LENGTH_CODE_SYMBOLS = 19;
// The order the code length code's lengths are sent in.
constexpr std::array<int, LENGTH_CODE_SYMBOLS> LENGTH_CODE_ORDER{16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
// The code length code's symbols past 15: the last length again 3 to 6
// times, and zero 3 to 10 or 11 to 138 times.
constexpr int REPEAT_LAST = 16;
constexpr int REPEAT_ZERO = 17;
constexpr int REPEAT_ZERO_LONG = 18;
// Bits leave lowest first: the 1 that marks the last block, then the two-bit block type, 1 for
// fixed codes here and 2 in FINAL_DYNAMIC.
constexpr Bits FINAL_FIXED{0b011, 3};
constexpr int BLOCK_HEADER_BITS = 3;
constexpr Bits FINAL_DYNAMIC{0b101, 3};

// A run-length coded list of code lengths: each item a symbol of the code
// length code and its extra bits.
struct LengthItem {
    int symbol;
    std::uint32_t extra;
};

constexpr int extra_bits_of(int symbol) {
    return symbol == REPEAT_LAST ? 2 : symbol == REPEAT_ZERO ? 3 : symbol == REPEAT_ZERO_LONG ? 7 : 0;
}

// Cuts the list into runs of equal lengths and covers each with the longest repeats that fit. 140
// zeros become one long repeat of 138 (extra 127) and two plain zeros; eight 5s become a 5, a
// repeat of 6 (extra 3) and another 5.
std::vector<LengthItem> run_length_coded(std::span<const std::uint8_t> lengths) {
    std::vector<LengthItem> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const std::uint8_t length = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == length) ++run;
        std::size_t left = run;
        if (length == 0) {
            while (left >= 11) {
                const std::size_t take = std::min<std::size_t>(left, 138);
                out.push_back({REPEAT_ZERO_LONG, static_cast<std::uint32_t>(take - 11)});
                left -= take;
            }
            if (left >= 3) {
                out.push_back({REPEAT_ZERO, static_cast<std::uint32_t>(left - 3)});
                left = 0;
            }
        } else {
            // The repeat symbol copies the length before it, so a run's first length goes out
            // plainly.
            out.push_back({length, 0});
            --left;
            while (left >= 3) {
                const std::size_t take = std::min<std::size_t>(left, 6);
                out.push_back({REPEAT_LAST, static_cast<std::uint32_t>(take - 3)});
                left -= take;
            }
        }
        // One or two left over are too few for a repeat symbol.
        for (; left > 0; --left) out.push_back({length, 0});
        i += run;
    }
    return out;
}

// The codes a block is sent in.
struct Codes {
    std::array<Bits, LITERAL_LENGTH_SYMBOLS> literals{};
    std::array<Bits, DISTANCE_SYMBOLS> distances{};
};

// The bits the symbols take in these codes, with their extra bits.
std::uint64_t payload_bits(const Codes& codes, std::span<const std::uint32_t> literal_counts,
                           std::span<const std::uint32_t> distance_counts) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < literal_counts.size(); ++i) bits += std::uint64_t{literal_counts[i]} * codes.literals[i].count;
    // Length symbols start at 257; the literals and the end of block below them carry no extra
    // bits.
    for (std::size_t i = 0; i < LENGTH_EXTRA.size(); ++i) bits += std::uint64_t{literal_counts[257 + i]} * LENGTH_EXTRA[i];
    for (std::size_t i = 0; i < distance_counts.size(); ++i)
        bits += std::uint64_t{distance_counts[i]} * static_cast<std::uint64_t>(codes.distances[i].count + DISTANCE_EXTRA[i]);
    return bits;
}

// A token packs the symbol in bits 0 to 8, the length's extra bits in 9 to 13, the distance symbol
// in 14 to 18 and the distance's extra bits from 19 up. Below 256 the symbol is a literal byte and
// the rest is ignored.
void write_tokens(std::span<const std::uint32_t> tokens, const Codes& codes, BitWriter& out) {
    for (const std::uint32_t token : tokens) {
        const std::uint32_t symbol = token & 0x1FF;
        if (symbol < 256) {
            out.put(codes.literals[symbol]);
            continue;
        }
        const std::uint32_t length_at = symbol - 257, distance_at = token >> 14 & 0x1F;
        out.put(with_extra(codes.literals[symbol], token >> 9 & 0x1F, LENGTH_EXTRA[length_at]));
        out.put(with_extra(codes.distances[distance_at], token >> 19, DISTANCE_EXTRA[distance_at]));
    }
    out.put(codes.literals[END_OF_BLOCK]);
}

}  // namespace

void Block::clear() {
    tokens_.clear();
    literal_counts_.fill(0);
    distance_counts_.fill(0);
}

void Block::write_final(std::vector<std::uint8_t>& bytes) {
    // Counted before any code is made, so that the end of block gets a code and its bits enter
    // both prices. The count stays raised until clear().
    ++literal_counts_[END_OF_BLOCK];

    Codes fixed;
    std::copy_n(FIXED_SYMBOLS.begin(), LITERAL_LENGTH_SYMBOLS, fixed.literals.begin());
    fixed.distances = FIXED_DISTANCES;

    // Codes made for this block: both lists of lengths, sent as one list,
    // run-length coded in the code length code, whose own lengths come first.
    std::array<std::uint8_t, LITERAL_LENGTH_SYMBOLS + DISTANCE_SYMBOLS> lengths{};
    const std::span<std::uint8_t> literal_lengths = std::span(lengths).first(LITERAL_LENGTH_SYMBOLS);
    const std::span<std::uint8_t> distance_lengths = std::span(lengths).subspan(LITERAL_LENGTH_SYMBOLS);
    huffman_lengths(literal_counts_, LONGEST_CODE, literal_lengths);
    huffman_lengths(distance_counts_, LONGEST_CODE, distance_lengths);
    // Unused symbols at the end of each list are not sent, but 257 literal and 1 distance lengths
    // always are, as the header stores the counts less those minimums. If 260 is the last symbol
    // used, 261 lengths go out and the field holds 4.
    std::size_t literals_sent = LITERAL_LENGTH_SYMBOLS, distances_sent = DISTANCE_SYMBOLS;
    while (literals_sent > 257 && literal_lengths[literals_sent - 1] == 0) --literals_sent;
    while (distances_sent > 1 && distance_lengths[distances_sent - 1] == 0) --distances_sent;
    std::array<std::uint8_t, LITERAL_LENGTH_SYMBOLS + DISTANCE_SYMBOLS> sent{};
    std::copy_n(literal_lengths.begin(), literals_sent, sent.begin());
    // Distance lengths follow right behind the trimmed literal lengths, so one run may cross from
    // one list into the other.
    std::copy_n(distance_lengths.begin(), distances_sent, sent.begin() + static_cast<std::ptrdiff_t>(literals_sent));
    const std::vector<LengthItem> items = run_length_coded(std::span(sent).first(literals_sent + distances_sent));
    std::array<std::uint32_t, LENGTH_CODE_SYMBOLS> item_counts{};
    for (const LengthItem& item : items) ++item_counts[static_cast<std::size_t>(item.symbol)];
    std::array<std::uint8_t, LENGTH_CODE_SYMBOLS> item_lengths{};
    huffman_lengths(item_counts, LONGEST_LENGTH_CODE, item_lengths);
    std::array<Bits, LENGTH_CODE_SYMBOLS> item_codes{};
    canonical_codes(item_lengths, item_codes);
    // Trimmed in sending order, not symbol order, and never below 4, the least the header's count
    // can express.
    std::size_t item_lengths_sent = LENGTH_CODE_SYMBOLS;
    while (item_lengths_sent > 4 && item_lengths[static_cast<std::size_t>(LENGTH_CODE_ORDER[item_lengths_sent - 1])] == 0)
        --item_lengths_sent;

    Codes made;
    canonical_codes(literal_lengths, made.literals);
    canonical_codes(distance_lengths, made.distances);
    // The three count fields, then 3 bits for each code length code length. The block's own 3
    // header bits are left out because both choices pay them.
    std::uint64_t header_bits = 5 + 5 + 4 + 3 * item_lengths_sent;
    for (const LengthItem& item : items)
        header_bits += static_cast<std::uint64_t>(item_codes[static_cast<std::size_t>(item.symbol)].count + extra_bits_of(item.symbol));

    const std::uint64_t fixed_bits = payload_bits(fixed, literal_counts_, distance_counts_);
    const std::uint64_t made_bits = header_bits + payload_bits(made, literal_counts_, distance_counts_);
    // The writer does not check its room, so the price must match what is written below bit for
    // bit; adding 7 rounds it up to whole bytes.
    BitWriter out(bytes, (BLOCK_HEADER_BITS + std::min(fixed_bits, made_bits) + 7) / 8);
    // A tie goes to the fixed codes, which need no code lengths in the header.
    if (fixed_bits <= made_bits) {
        out.put(FINAL_FIXED);
        write_tokens(tokens_, fixed, out);
        out.finish();
        return;
    }
    out.put(FINAL_DYNAMIC);
    // A reader needs the three counts first, then the code length code, and with it the lengths of
    // the two codes the tokens use, so this order is fixed.
    out.put({static_cast<std::uint32_t>(literals_sent - 257), 5});
    out.put({static_cast<std::uint32_t>(distances_sent - 1), 5});
    out.put({static_cast<std::uint32_t>(item_lengths_sent - 4), 4});
    for (std::size_t i = 0; i < item_lengths_sent; ++i) out.put({item_lengths[static_cast<std::size_t>(LENGTH_CODE_ORDER[i])], 3});
    for (const LengthItem& item : items) out.put(with_extra(item_codes[static_cast<std::size_t>(item.symbol)], item.extra, extra_bits_of(item.symbol)));
    write_tokens(tokens_, made, out);
    out.finish();
}

}  // namespace term::deflate
