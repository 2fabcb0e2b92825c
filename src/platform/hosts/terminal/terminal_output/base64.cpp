/*
 * Packs every three bytes into a 24-bit group and writes it as four six-bit symbols, highest bits
 * first; one or two bytes left over are padded to a full four characters.
 */
#include "base64.h"

namespace term {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PAD = '=';

char symbol(std::uint32_t group, int shift) { return ALPHABET[(group >> shift) & 0x3F]; }

}  // namespace

std::string base64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += {symbol(group, 18), symbol(group, 12), symbol(group, 6), symbol(group, 0)};
    }
    const std::size_t rest = bytes.size() - i;
    // Eight bits need two symbols, the second filled with zero bits: 0x4D gives 19 and 16, "TQ==".
    if (rest == 1) {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        out += {symbol(group, 18), symbol(group, 12), PAD, PAD};
    } else if (rest == 2) {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8;
        out += {symbol(group, 18), symbol(group, 12), symbol(group, 6), PAD};
    }
    return out;
}

}  // namespace term
