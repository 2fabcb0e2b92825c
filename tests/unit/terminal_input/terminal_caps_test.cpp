/*
 * Checks the exact query sent to a terminal and how its answers become TerminalCaps. An answer
 * passes through the decoder, its reply events through parse_reply, and the results in arrival
 * order through fold_replies, while keys typed in between are kept aside.
 */
#include "terminal_caps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode_helpers.h"
#include "reply_parser.h"

namespace {

using namespace term_cases;

TEST(DetectionQuery, AsksEverythingWithDeviceAttributesLast) {
    // Terminals answer in order and nearly all answer ESC [ c, so its reply can mark the end of
    // the answers. The id 31 is the one parse_reply expects back.
    EXPECT_EQ(term::detection_query(),
              "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"
              "\033[>q\033[?u\033[14t\033[16t\033[18t\033[?2;4;0S\033[c");
}

// The host's path: the answer stream through the decoder, replies parsed and folded.
term::TerminalCaps caps_from_answer(std::string_view answer, events& keys) {
    std::vector<term::TerminalReply> replies;
    for (term::InputEvent& event : decode(answer)) {
        if (event.type == term::InputEvent::Kind::reply) {
            replies.push_back(term::parse_reply(event.reply));
        } else {
            keys.push_back(event);
        }
    }
    return term::fold_replies(replies);
}

TEST(TerminalCaps, FoldsAnXtermAnswerAndKeepsTypedKeys) {
    events keys;
    // The q between two replies must come back as a key. Attribute 4 in the last reply stands for
    // sixel graphics.
    const term::TerminalCaps caps = caps_from_answer(
        "\033P>|XTerm(379)\033\\q\033[6;16;8t\033[8;30;80t\033[?2;0;1000;1000S\033[?63;1;2;4;6;9;15;16;22;28c", keys);
    term::TerminalCaps expected;
    expected.sixel = true;
    expected.name = "XTerm(379)";
    expected.cell_height = 16;
    expected.cell_width = 8;
    expected.rows = 30;
    expected.cols = 80;
    expected.sixel_max_width = 1000;
    expected.sixel_max_height = 1000;
    EXPECT_EQ(caps, expected);
    EXPECT_EQ(keys, events{key('q')});
}

TEST(TerminalCaps, FoldsAKittyAnswer) {
    events keys;
    const term::TerminalCaps caps = caps_from_answer(
        "\033_Gi=31;OK\033\\\033P>|kitty(0.26.5)\033\\\033[?0u\033[4;480;640t\033[6;16;8t"
        "\033[8;30;80t\033[?62;c",
        keys);
    term::TerminalCaps expected;
    expected.kitty_graphics = true;
    // An answer to the keyboard query is enough, even though its flags are 0.
    expected.kitty_keyboard = true;
    expected.name = "kitty(0.26.5)";
    expected.area_height = 480;
    expected.area_width = 640;
    expected.cell_height = 16;
    expected.cell_width = 8;
    expected.rows = 30;
    expected.cols = 80;
    EXPECT_EQ(caps, expected);
    EXPECT_TRUE(keys.empty());
}

TEST(TerminalCaps, NothingToldMeansNothingKnownAndALaterReplyWins) {
    EXPECT_EQ(term::fold_replies({}), term::TerminalCaps{});
    // The empty reply in the middle must change nothing, and the later size replaces the earlier
    // one in both fields.
    const std::vector<term::TerminalReply> replies = {
        term::SizeCells{24, 80}, std::monostate{}, term::SizeCells{30, 100}};
    const term::TerminalCaps caps = term::fold_replies(replies);
    EXPECT_EQ(caps.rows, 30);
    EXPECT_EQ(caps.cols, 100);
}

}  // namespace
