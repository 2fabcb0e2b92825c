#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "command_tail.h"

namespace {

using real_pc::asks_for_usage;

// The tail as DOS lays it out: the count, the text, a carriage return.
std::vector<std::uint8_t> tail(std::string_view text) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(text.size())};
    for (const char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back('\r');
    return bytes;
}

struct TailCase {
    std::string_view text;
    bool usage;
};

TEST(CommandTail, OnlyTheWordSlashQuestionMarkAsksForTheUsage) {
    constexpr std::array<TailCase, 12> CASES{{
        {"", false},
        {" /?", true},
        {"/?", true},  // SAYINGS/? as typed: DOS ends the name at the slash
        {"\t/?  ", true},
        {" foo /? bar", true},
        {" /h", false},
        {" ?", false},
        {" /", false},
        {" /??", false},
        {" x/?", false},
        {" -?", false},
        {" /? ", true},
    }};
    for (const TailCase& c : CASES) EXPECT_EQ(asks_for_usage(tail(c.text)), c.usage) << '"' << c.text << '"';
}

TEST(CommandTail, NothingPastTheCountOrTheCarriageReturnCounts) {
    std::vector<std::uint8_t> past_count = tail(" /?");
    past_count[0] = 2;  // " /"
    EXPECT_FALSE(asks_for_usage(past_count));
    EXPECT_FALSE(asks_for_usage(std::vector<std::uint8_t>{5, ' ', '\r', '/', '?', ' '}));
}

// A count larger than the bytes there are is cut to them; each shorter piece
// of a tail holding the switch is read without going past its end.
TEST(CommandTail, EveryTruncatedTailIsReadWithinItsBytes) {
    const std::vector<std::uint8_t> whole = tail(" say /?");
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> piece(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(asks_for_usage(piece), size >= whole.size() - 1) << size << " bytes";
    }
}

}  // namespace
