// Replies that come late and in pieces, as over a slow or bursty line: no
// piece becomes a key, none ends the program, none reaches the shell.
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

// After the program's bounded wait for the replies (200 ms).
constexpr milliseconds AFTER_THE_WAIT{250};
// Longer than a lone ESC is waited for when no reply is due.
constexpr milliseconds TWO_PACKETS_APART{50};
// A slow serial line: 40 ms a byte, longer than a lone ESC is waited for.
constexpr milliseconds SLOW_LINE{40};

std::vector<std::size_t> after_last_escape(std::string_view replies) { return {replies.rfind('\x1b') + 1}; }
std::vector<std::size_t> after_first_escape(std::string_view) { return {1}; }
std::vector<std::size_t> mid_attributes(std::string_view replies) { return {replies.rfind('\x1b') + 5}; }
std::vector<std::size_t> byte_by_byte(std::string_view replies) {
    std::vector<std::size_t> cuts;
    for (std::size_t at = 1; at < replies.size(); ++at) cuts.push_back(at);
    return cuts;
}

struct PiecesCase {
    const char* name;
    Persona persona;
    std::vector<std::size_t> (*cuts)(std::string_view);
    milliseconds gap;
    milliseconds delay;
};

void PrintTo(const PiecesCase& c, std::ostream* out) { *out << c.name; }

PtySetup pieces_setup(const PiecesCase& c) {
    PtySetup setup = setup_for(c.persona);
    setup.reply_cuts = c.cuts;
    setup.reply_gap = c.gap;
    setup.reply_delay = c.delay;
    // Device attributes alone, saying sixel: 9 bytes, which a slow line
    // hands on in 0.36 s, well within the 2 s the program expects them for.
    if (c.persona == Persona::xterm_sixel)
        setup.replies_instead = {{"\x1b[c", "\x1b[?63;4c"}, {"\x1b[>q", ""},        {"\x1b[16t", ""},
                                 {"\x1b[18t", ""},           {"\x1b[?2;4;0S", ""}};
    return setup;
}


const PiecesCase PIECES[] = {
    {"TwoPacketsSplitAfterAnEscape", Persona::xterm_sixel, after_last_escape, TWO_PACKETS_APART, AFTER_THE_WAIT},
    {"TwoPacketsSplitAfterTheFirstEscape", Persona::xterm_sixel, after_first_escape, TWO_PACKETS_APART, AFTER_THE_WAIT},
    {"TwoPacketsSplitMidSequence", Persona::xterm_sixel, mid_attributes, TWO_PACKETS_APART, AFTER_THE_WAIT},
    {"ByteByByte", Persona::xterm_sixel, byte_by_byte, SLOW_LINE, milliseconds(0)},
    {"ByteByByteAfterTheWait", Persona::attributes_only, byte_by_byte, SLOW_LINE, AFTER_THE_WAIT},
};

class RepliesInPieces : public testing::TestWithParam<PiecesCase> {};

TEST_P(RepliesInPieces, GiveNoKeyAndNoEnd) {
    PtySession session(pieces_setup(GetParam()));
    ASSERT_TRUE(session.wait_for_frames(1));
    ASSERT_TRUE(session.wait_until([&] { return !session.replies_held(); }));
    ASSERT_TRUE(session.wait_until_idle());
    EXPECT_EQ(session.frames(), 1) << "a piece of a reply was taken for a key";
    EXPECT_TRUE(ends_on_esc(session)) << "the program ended on its own";
}

// Esc while the pieces still come: the program ends, and takes the rest of
// the replies with it.
TEST_P(RepliesInPieces, DoNotReachTheShellWhenEscComesFirst) {
    PtySession session(pieces_setup(GetParam()));
    ASSERT_TRUE(session.wait_for_output("\x1b[c"));
    EXPECT_TRUE(ends_on_esc(session));
    EXPECT_EQ(session.left_for_the_shell(), "");
    ASSERT_TRUE(session.take_all_output());
    EXPECT_EQ(session.output().find("^["), std::string::npos) << "a reply was echoed";
}

INSTANTIATE_TEST_SUITE_P(Lines, RepliesInPieces, testing::ValuesIn(PIECES),
                         [](const testing::TestParamInfo<PiecesCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
