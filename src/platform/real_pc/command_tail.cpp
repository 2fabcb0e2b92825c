#include "command_tail.h"

namespace real_pc {

namespace {

constexpr std::uint8_t CARRIAGE_RETURN = '\r';

bool blank(std::uint8_t c) { return c == ' ' || c == '\t'; }

}  // namespace

// One pass over the characters, as plain loops: the standard algorithms
// come out several times larger in the .COM file.
bool asks_for_usage(std::span<const std::uint8_t> tail) {
    if (tail.empty()) return false;
    const std::size_t end = tail[0] < tail.size() ? std::size_t{tail[0]} + 1 : tail.size();
    std::size_t word_length = 0;
    bool usage = false;
    for (std::size_t i = 1; i < end && tail[i] != CARRIAGE_RETURN; ++i) {
        if (blank(tail[i])) {
            if (usage && word_length == 2) return true;
            word_length = 0;
            continue;
        }
        ++word_length;
        if (word_length == 1) usage = tail[i] == '/';
        if (word_length == 2) usage = usage && tail[i] == '?';
    }
    return usage && word_length == 2;
}

}  // namespace real_pc
