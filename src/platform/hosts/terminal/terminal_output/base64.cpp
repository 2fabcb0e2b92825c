/*
 * Turns every three bytes into four characters of six bits each, highest bits first, growing the
 * string once and then writing into it in place.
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
    append_base64(out, bytes);
    return out;
}

void append_base64(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t start = out.size();
    out.resize(start + base64_length(bytes.size()));
    // Taken only after the resize, which may move the string's memory.
    char* at = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, at += 4) {
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        at[0] = symbol(group, 18);
        at[1] = symbol(group, 12);
        at[2] = symbol(group, 6);
        at[3] = symbol(group, 0);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return;
    // One or two bytes are left, and the missing ones count as zero bits. The single byte 0x4D
    // gives the group 0x4D0000, whose top sextets 19 and 16 write "TQ", then "==".
    const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    at[0] = symbol(group, 18);
    at[1] = symbol(group, 12);
    at[2] = rest == 2 ? symbol(group, 6) : PAD;
    at[3] = PAD;
}

}  // namespace term
