/*
 * Checks that a parser turns a complete terminal reply into a typed value, and other input into a
 * default TerminalReply. The table of good replies serves two tests: a whole entry must give its
 * expected value, and its proper prefixes must give the default, so a reply added there is covered
 * both ways. A separate list holds input that is malformed, out of range, or a kind of report the
 * parser does not accept.
 */
#include "reply_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using term::parse_reply;
using term::TerminalReply;

// The expected value can be made from any of the reply structs in the table. A default
// TerminalReply means that the bytes were not accepted.
struct ReplyCase {
    std::string_view bytes;
    TerminalReply expected;
};

// Replies as real terminals give them.
const std::vector<ReplyCase>& real_replies() {
    // Built on the first call and then shared by both tests. A graphics reply is true only with
    // both the id 31 and OK: i=7;OK gives false, as does i=31 with an error. Sizes keep the order
    // in which they were sent, so 4;480;640 becomes {480, 640}. An empty SixelLimit is still an
    // accepted reply, unlike the default TerminalReply.
    static const std::vector<ReplyCase> cases = {
        {"\033[?63;1;2;4;6;9;15;16;22;28c", term::DeviceAttributes{{63, 1, 2, 4, 6, 9, 15, 16, 22, 28}, true}},
        {"\033[?62;c", term::DeviceAttributes{{62}, false}},
        {"\033[?1;2c", term::DeviceAttributes{{1, 2}, false}},
        {"\033P>|XTerm(379)\033\\", term::TerminalName{"XTerm(379)"}},
        {"\033P>|kitty(0.26.5)\033\\", term::TerminalName{"kitty(0.26.5)"}},
        {"\033P>|tmux 3.3a\033\\", term::TerminalName{"tmux 3.3a"}},
        {"\033P>|XTerm(379)\x9c", term::TerminalName{"XTerm(379)"}},
        {"\033_Gi=31;OK\033\\", term::KittyGraphicsOk{true}},
        {"\033_Gi=31;ENOENT:no such image\033\\", term::KittyGraphicsOk{false}},
        {"\033_Gi=7;OK\033\\", term::KittyGraphicsOk{false}},
        {"\033_Gs=1,i=31,v=1;OK\x9c", term::KittyGraphicsOk{true}},
        {"\033[?1u", term::KittyKeyboardFlags{1}},
        {"\033[?0u", term::KittyKeyboardFlags{0}},
        {"\033[4;480;640t", term::TextAreaPixels{480, 640}},
        {"\033[6;16;8t", term::CellPixels{16, 8}},
        {"\033[8;30;80t", term::SizeCells{30, 80}},
        {"\033[8;80;30t", term::SizeCells{80, 30}},  // tmux swaps them; not undone here
        {"\033[?2;0;1000;1000S", term::SixelLimit{1000, 1000}},  // xterm's default
        {"\033[?2;0;4096;4096S", term::SixelLimit{4096, 4096}},
        {"\033[?2;3;0S", term::SixelLimit{}},           // cannot be read: no limit known
        {"\033[?2;1S", term::SixelLimit{}},             // the item is not known
    };
    return cases;
}

TEST(ReplyParser, ReadsRealReplies) {
    for (const ReplyCase& c : real_replies())
        EXPECT_EQ(parse_reply(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(ReplyParser, RejectsEveryTruncatedPrefix) {
    for (const ReplyCase& c : real_replies()) {
        // Starting at 0 includes the empty input. Nothing may be accepted before the terminator is
        // complete: a graphics reply that ends in ESC without its backslash is still rejected.
        for (std::size_t length = 0; length < c.bytes.size(); ++length) {
            const std::string_view prefix = c.bytes.substr(0, length);
            EXPECT_EQ(parse_reply(prefix), TerminalReply{}) << testing::PrintToString(std::string(prefix));
        }
    }
}

TEST(ReplyParser, RejectsMalformedAndAbsurdReplies) {
    // One bad field rejects the whole reply: ?63;x;4c must not give the attributes 63 and 4.
    // Numbers of 100001 are already too large, and the long row of nines, which would overflow a
    // 64-bit integer, must not wrap round to an acceptable value.
    const std::vector<std::string_view> cases = {
        "\033[?c",                     // no attributes
        "\033[?63;x;4c",
        "\033[?100001;4c",             // beyond any real number
        "\033[?99999999999999999999c",
        "\033[?u",
        "\033[?1;2u",
        "\033[4;480t",                 // a size needs two numbers
        "\033[8;30;80;1t",
        "\033[4;0;640t",               // zero is no size
        "\033[6;16;100001t",
        "\033[5;16;8t",                // not a report asked for
        "\033[?8;30;80t",
        "\033[24;80R",
        "\033[?2;0;1000S",           // a limit needs two numbers
        "\033[?2;0;1000;0S",
        "\033[?2;0;1000;1000;1S",
        "\033[?1;0;1024S",           // colour registers: not asked for
        "\033[?2S",
        "\033[2;0;1000;1000S",       // not private
        "\033[?2;0;1000;100001S",
        "\033P>|\033\\",               // empty name
        "\033P>|na\x01me\033\\",
        "\033P=|XTerm\033\\",
        "\033P>|XTerm",
        "\033_Gi=31;OK",               // unterminated
        "\033_Gs=1;OK\033\\",          // no image id
        "\033_Gi=x;OK\033\\",
        "\033_Gi=31,junk;OK\033\\",
        "\033_Gi=31\033\\",
        "\033_Xi=31;OK\033\\",
        "\033]11;rgb:0000/0000/0000\x07",
        "x",
        "",
    };
    for (std::string_view bytes : cases)
        EXPECT_EQ(parse_reply(bytes), TerminalReply{}) << testing::PrintToString(std::string(bytes));
}

}  // namespace
