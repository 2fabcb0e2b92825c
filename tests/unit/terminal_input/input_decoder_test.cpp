/*
 * Feeds byte strings to a terminal input decoder and compares the events that come out, keys and
 * whole replies, with fixed expectations. Most tests pass the bytes through decode and then ask
 * input_pending whether anything is still held back; expire_input plays the part of a silence,
 * which settles an unfinished sequence and adds its events to the same list. The shared case
 * tables serve several tests: each sequence alone, its proper prefixes, and one long stream cut at
 * every position. A test that names its own decoder carries state from call to call, so one
 * sequence can arrive in pieces.
 */
#include "input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "decode_helpers.h"
#include "decoder_cases.h"
#include "pc_keys.h"

namespace {

using namespace term_cases;
using term::InputDecoder;
using term::input_pending;

// The bytes are views of string literals, whose length is measured up to the first zero byte, so a
// case here cannot contain a zero byte.
struct BytesCase {
    std::string_view bytes;
    events expected;
};

TEST(InputDecoder, EverySequenceInTheTablesIsOneKey) {
    // Each case gets a new decoder, so bytes left over by one case cannot spoil the next. The
    // second check matters as much as the first: a decoder that gave the right key but still held
    // a byte would damage the next keystroke.
    auto check = [](const KeyCase& c) {
        InputDecoder decoder;
        EXPECT_EQ(decode(decoder, c.bytes), events{key(c.key)}) << testing::PrintToString(std::string(c.bytes));
        EXPECT_FALSE(input_pending(decoder));
    };
    for (const KeyCase& c : key_cases) check(c);
    for (const KeyCase& c : utf8_cases) check(c);
}

TEST(InputDecoder, RepliesComeOutWholeAndNeverAsKeys) {
    for (std::string_view r : reply_cases) {
        InputDecoder decoder;
        EXPECT_EQ(decode(decoder, r), events{reply(r)}) << testing::PrintToString(std::string(r));
        EXPECT_FALSE(input_pending(decoder));
    }
}

// A key the PC lacks is still one keystroke, never Esc; reports are no key.
TEST(InputDecoder, UnknownKeysAreOneNeutralKeyAndReportsNone) {
    for (std::string_view u : unknown_key_cases) {
        // The trailing x shows where the sequence ended. Had the decoder stopped early, the rest
        // would appear as extra keys; had it read too far, the x would be missing.
        const std::string text = std::string(u) + "x";
        EXPECT_EQ(decode(text), (events{key(pc::UNKNOWN_KEY), key('x')})) << testing::PrintToString(text);
        // An ESC in front adds neither an Esc key nor a second event: ESC followed by ESC [ 99 ~
        // is still a single UNKNOWN_KEY.
        const std::string with_alt = std::string("\033").append(u);
        EXPECT_EQ(decode(with_alt), events{key(pc::UNKNOWN_KEY)}) << testing::PrintToString(with_alt);
    }
    for (std::string_view u : swallowed_cases) {
        const std::string text = std::string(u) + "x";
        EXPECT_EQ(decode(text), events{key('x')}) << testing::PrintToString(text);
    }
}

TEST(InputDecoder, EveryTruncatedPrefixWaitsWithoutEvents) {
    std::vector<std::string_view> all;
    for (const KeyCase& c : key_cases) all.push_back(c.bytes);
    for (const KeyCase& c : utf8_cases) all.push_back(c.bytes);
    all.insert(all.end(), reply_cases.begin(), reply_cases.end());
    all.insert(all.end(), unknown_key_cases.begin(), unknown_key_cases.end());
    all.insert(all.end(), swallowed_cases.begin(), swallowed_cases.end());
    for (std::string_view sequence : all) {
        // Length runs from 1 because an empty prefix leaves nothing pending, and stops one byte
        // short because the full sequence would complete. For ESC [ A the prefixes are ESC and ESC
        // [, and both must wait. A new table entry must therefore have no proper prefix that
        // already yields an event.
        for (std::size_t length = 1; length < sequence.size(); ++length) {
            InputDecoder decoder;
            const std::string_view prefix = sequence.substr(0, length);
            EXPECT_EQ(decode(decoder, prefix), events{}) << testing::PrintToString(std::string(prefix));
            EXPECT_TRUE(input_pending(decoder)) << testing::PrintToString(std::string(prefix));
        }
    }
}

TEST(InputDecoder, PlainBytesPassThroughInOrder) {
    std::string text;
    events expected;
    for (int b = 0; b < 0x80; ++b) {
        // ESC is left out because it would join the byte after it into one Alt key instead of
        // passing through.
        if (b == 0x1B) continue;
        text.push_back(static_cast<char>(b));
        // The zero byte is the one byte here whose key code, 0x103, differs from its own value.
        expected.push_back(key(b == 0 ? 0x103 : static_cast<std::uint16_t>(b)));
    }
    InputDecoder decoder;
    EXPECT_EQ(decode(decoder, text), expected);
    EXPECT_FALSE(input_pending(decoder));
}

TEST(InputDecoder, AltWithAnyAsciiByteIsOneKeyButNeverEsc) {
    for (int b = 0; b < 0x80; ++b) {
        // ESC ESC is no Alt key: when nothing follows, it resolves to two Esc keys, so it would
        // break the count of one below.
        if (b == 0x1B) continue;
        InputDecoder decoder;
        // The braces build a string of exactly two bytes, so a zero byte is kept; a C string would
        // end at it.
        events out = decode(decoder, std::string{'\033', static_cast<char>(b)});
        term::expire_input(decoder, out);  // ESC [, ESC O, ESC P, ESC ], ESC _ wait for it
        ASSERT_EQ(out.size(), 1u) << b;
        EXPECT_EQ(out[0].type, term::InputEvent::Kind::key) << b;
        EXPECT_NE(out[0].key, 0) << b;
        EXPECT_NE(out[0].key, 27) << b;
    }
}

// Every character of the code page's upper half, typed as UTF-8, gives its code.
TEST(InputDecoder, TheCodePagesUpperHalfComesBackFromUtf8) {
    // The order of the characters is the test: the one at position i must decode to 0x80 + i. C3
    // 87 comes first and gives 0x80, C3 A9 comes third and gives 0x82. Adding, dropping or moving
    // a character shifts the expected code of those after it.
    const std::string_view text =
        "\xc3\x87\xc3\xbc\xc3\xa9\xc3\xa2\xc3\xa4\xc3\xa0\xc3\xa5\xc3\xa7\xc3\xaa\xc3\xab\xc3\xa8\xc3\xaf\xc3\xae\xc3\xac\xc3\x84\xc3\x85"
        "\xc3\x89\xc3\xa6\xc3\x86\xc3\xb4\xc3\xb6\xc3\xb2\xc3\xbb\xc3\xb9\xc3\xbf\xc3\x96\xc3\x9c\xc2\xa2\xc2\xa3\xc2\xa5\xe2\x82\xa7\xc6\x92"
        "\xc3\xa1\xc3\xad\xc3\xb3\xc3\xba\xc3\xb1\xc3\x91\xc2\xaa\xc2\xba\xc2\xbf\xe2\x8c\x90\xc2\xac\xc2\xbd\xc2\xbc\xc2\xa1\xc2\xab\xc2\xbb"
        "\xe2\x96\x91\xe2\x96\x92\xe2\x96\x93\xe2\x94\x82\xe2\x94\xa4\xe2\x95\xa1\xe2\x95\xa2\xe2\x95\x96\xe2\x95\x95\xe2\x95\xa3\xe2\x95\x91\xe2\x95\x97\xe2\x95\x9d\xe2\x95\x9c\xe2\x95\x9b\xe2\x94\x90"
        "\xe2\x94\x94\xe2\x94\xb4\xe2\x94\xac\xe2\x94\x9c\xe2\x94\x80\xe2\x94\xbc\xe2\x95\x9e\xe2\x95\x9f\xe2\x95\x9a\xe2\x95\x94\xe2\x95\xa9\xe2\x95\xa6\xe2\x95\xa0\xe2\x95\x90\xe2\x95\xac\xe2\x95\xa7"
        "\xe2\x95\xa8\xe2\x95\xa4\xe2\x95\xa5\xe2\x95\x99\xe2\x95\x98\xe2\x95\x92\xe2\x95\x93\xe2\x95\xab\xe2\x95\xaa\xe2\x94\x98\xe2\x94\x8c\xe2\x96\x88\xe2\x96\x84\xe2\x96\x8c\xe2\x96\x90\xe2\x96\x80"
        "\xce\xb1\xc3\x9f\xce\x93\xcf\x80\xce\xa3\xcf\x83\xc2\xb5\xcf\x84\xce\xa6\xce\x98\xce\xa9\xce\xb4\xe2\x88\x9e\xcf\x86\xce\xb5\xe2\x88\xa9"
        "\xe2\x89\xa1\xc2\xb1\xe2\x89\xa5\xe2\x89\xa4\xe2\x8c\xa0\xe2\x8c\xa1\xc3\xb7\xe2\x89\x88\xc2\xb0\xe2\x88\x99\xc2\xb7\xe2\x88\x9a\xe2\x81\xbf\xc2\xb2\xe2\x96\xa0\xc2\xa0";
    events expected;
    // The counter is an int because an eight-bit one would wrap at 0xFF and the loop would not
    // end.
    for (int code = 0x80; code <= 0xFF; ++code) expected.push_back(key(static_cast<std::uint16_t>(code)));
    EXPECT_EQ(decode(text), expected);
}

TEST(InputDecoder, BytesOutsideValidUtf8ComeOutAsThemselves) {
    // Each byte of a broken sequence becomes a key with its own value, and the byte that broke it
    // is decoded afresh: E2 82 followed by ESC [ A gives 0xE2, 0x82 and then 0x148. One literal is
    // split before the A because A is a hex digit and would otherwise be read as part of the
    // escape.
    const std::vector<BytesCase> cases = {
        {"\x80", {key(0x80)}},
        {"\xff", {key(0xFF)}},
        {"\x9b", {key(0x9B)}},
        {"\xc3" "A", {key(0xC3), key('A')}},
        {"\xc0\x80", {key(0xC0), key(0x80)}},                       // overlong
        {"\xe0\x80\x80", {key(0xE0), key(0x80), key(0x80)}},        // overlong
        {"\xed\xa0\x80", {key(0xED), key(0xA0), key(0x80)}},        // surrogate
        {"\xf4\x90\x80\x80", {key(0xF4), key(0x90), key(0x80), key(0x80)}},  // past U+10FFFF
        {"\xf5\x80", {key(0xF5), key(0x80)}},
        {"\xe2\x82\033[A", {key(0xE2), key(0x82), key(0x148)}},
        {"\xc3\xa9\xa9", {key(0x82), key(0xA9)}},
        {"\033\xc3\xa9", {key(0x82)}},                              // Alt has no code past ASCII
    };
    for (const BytesCase& c : cases)
        EXPECT_EQ(decode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(InputDecoder, RepliesBetweenKeysLeaveTheKeysIntact) {
    // The reply table needs at least nine entries for these indices. Both the text and the
    // expectation take replies by index, so the table's order may change. Around the replies, ESC
    // O P must still give 0x13B, C3 A9 give 0x82, and ESC [ 1;5 A give 0x18D.
    const std::string text = std::string("a") + std::string(reply_cases[0]) + "b\033OP" +
                             std::string(reply_cases[4]) + "\xc3\xa9" + std::string(reply_cases[8]) + "\033[1;5Ac";
    const events expected = {key('a'), reply(reply_cases[0]), key('b'), key(0x13B), reply(reply_cases[4]),
                             key(0x82), reply(reply_cases[8]), key(0x18D), key('c')};
    EXPECT_EQ(decode(text), expected);
}

TEST(InputDecoder, EscEscIsAltOnlyBeforeAKeySequence) {
    // What follows the second ESC decides the meaning of the first. Before a key sequence it is
    // Alt, so ESC ESC [ A gives 0x198 instead of 0x148. Before a plain letter or a reply it is an
    // Esc key of its own: ESC ESC x gives 27 and then 0x12D, and the reply stays whole.
    const std::vector<BytesCase> cases = {
        {"\033\033[A", {key(0x198)}},
        {"\033\033x", {key(27), key(0x12D)}},
        {"\033\033\033a", {key(27), key(27), key(0x11E)}},
        {"\033\033[?1u", {key(27), reply("\033[?1u")}},
        {"\033\033[99~", {key(pc::UNKNOWN_KEY)}},
        {"\033\033P>|XTerm(379)\033\\", {key(27), reply("\033P>|XTerm(379)\033\\")}},
    };
    for (const BytesCase& c : cases)
        EXPECT_EQ(decode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(InputDecoder, ASequenceCutOffDropsItsBytesAndDecodesTheCuttingByte) {
    // How far the sequence had got decides what is lost. ESC [ 1 2 cut by a carriage return leaves
    // only key 13, but a bare ESC [ has still been a keystroke and gives 0x11A before the 13.
    // Inside a string an ESC may start the closing ESC \, so the byte after it must be seen first;
    // with x, the string is dropped and ESC x gives 0x12D.
    const std::vector<BytesCase> cases = {
        {"\033[12\r", {key(13)}},
        {"\033[\r", {key(0x11A), key(13)}},           // ESC [ alone is Alt+[
        {"\033O\x01", {key(0x118), key(1)}},          // ESC O alone is Alt+O
        {"\033[[\r", {key(13)}},
        {"\033[1;\033[A", {key(0x148)}},
        {"\033[1\xc3\xa9", {key(0x82)}},
        {"\033O5\x7f", {key(0x7F)}},
        {"\033Pabc\033x", {key(0x12D)}},              // a string cut off by ESC x
        {"\033P\033x", {key(0x119), key(0x12D)}},
        {"\033]0;title\033\033[A", {key(0x198)}},
    };
    for (const BytesCase& c : cases)
        EXPECT_EQ(decode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(InputDecoder, SilenceResolvesWhatIsPending) {
    // A silence has several outcomes. Each waiting ESC becomes an Esc key, a bare introducer
    // becomes its Alt key (ESC [ gives 0x11A), a sequence past its introducer is dropped (ESC [ 1
    // ; gives nothing), and the bytes of an incomplete character come out as themselves.
    const std::vector<BytesCase> cases = {
        {"", {}},
        {"\033", {key(27)}},
        {"\033\033", {key(27), key(27)}},
        {"\033\033\033", {key(27), key(27), key(27)}},
        {"\033[", {key(0x11A)}},
        {"\033O", {key(0x118)}},
        {"\033P", {key(0x119)}},
        {"\033]", {key(0x11B)}},
        {"\033_", {key(0x182)}},
        {"\033\033[", {key(27), key(0x11A)}},
        {"\033P\033", {key(0x119), key(27)}},
        {"\033[1;", {}},
        {"\033[[", {}},
        {"\033O2", {}},
        {"\033P>|XTerm", {}},
        {"\033]11;rgb", {}},
        // An unfinished string ends at the silence; an ESC after it is Esc.
        {"\033P>|XTerm\033", {key(27)}},
        {"\033_Gi=31;OK\033", {key(27)}},
        {"\033]11;rgb:0000\033", {key(27)}},
        {"\033]11;rgb:0000\033\033", {key(27), key(27)}},
        {"\xc3", {key(0xC3)}},
        {"\xf0\x9f\x98", {key(0xF0), key(0x9F), key(0x98)}},
        {"a\033", {key('a'), key(27)}},
    };
    for (const BytesCase& c : cases) {
        InputDecoder decoder;
        events out = decode(decoder, c.bytes);
        // The events are appended to those decoded before the silence, so the case a ESC gives 'a'
        // from the first call and 27 from this one.
        term::expire_input(decoder, out);
        EXPECT_EQ(out, c.expected) << testing::PrintToString(std::string(c.bytes));
        EXPECT_FALSE(input_pending(decoder));
        // The same decoder must now read a plain x. An ESC still remembered would turn it into
        // Alt+x, and a string still open would swallow it.
        EXPECT_EQ(decode(decoder, "x"), events{key('x')});
    }
}

// An unfinished string from the terminal, a silence, then Esc: the string is
// dropped at the silence and the Esc is a key.
TEST(InputDecoder, AnEscAfterAnUnfinishedStringIsAKey) {
    for (const std::string_view string : {"\033P>|XTerm", "\033_Gi=31;OK", "\033]11;rgb:0000"}) {
        InputDecoder decoder;
        events out = decode(decoder, string);
        term::expire_input(decoder, out);
        // The ESC gives no event yet, since it could begin a sequence; only the second silence
        // makes it a key.
        EXPECT_EQ(decode(decoder, "\033"), events{}) << testing::PrintToString(std::string(string));
        term::expire_input(decoder, out);
        EXPECT_EQ(out, events{key(27)}) << testing::PrintToString(std::string(string));
    }
}

TEST(InputDecoder, PastedTextIsKeysWithoutItsMarkers) {
    // The two markers add no event, and the carriage return inside the paste arrives as key 13.
    // The parentheses around the expected list are needed because the macro would otherwise split
    // it at its commas.
    EXPECT_EQ(decode("\033[200~hi\r\033[201~"), (events{key('h'), key('i'), key(13)}));
}

// Oversized sequences are swallowed to their end without being stored.
TEST(InputDecoder, OverlongSequencesAreDroppedWithBoundedMemory) {
    // The bytes are held in a std::string because the cases are joined at run time; a view of such
    // a temporary would dangle.
    struct OverlongCase {
        std::string bytes;
        events expected;
    };
    // The fills must stay longer than the decoder's limits for these cases to mean anything. The x
    // after each one shows that the end of the sequence was still found although its bytes were
    // not kept.
    const std::vector<OverlongCase> cases = {
        {"\033[" + std::string(10000, '1') + "Ax", {key('x')}},
        {"\033O" + std::string(10000, '5') + "Px", {key('x')}},
        {"\033[?" + std::string(10000, ';') + "cx", {key('x')}},
        {"\033P>|" + std::string(100000, 'n') + "\033\\x", {key('x')}},
        {"\033]2;" + std::string(100000, 't') + "\x07x", {key('x')}},
        {"\033_G" + std::string(100000, 'A') + "\x9c" "x", {key('x')}},
        {"\033]2;" + std::string(100000, 't') + "\033[Ax", {key(0x148), key('x')}},  // ESC cuts it off
    };
    for (const OverlongCase& c : cases) {
        InputDecoder decoder;
        events out;
        // Feeding single bytes lets the size be checked after each one; with the whole text in one
        // call, a peak in the middle would go unseen.
        for (char b : c.bytes) {
            term::decode_input(decoder, bytes_of(std::string_view(&b, 1)), out);
            ASSERT_LE(decoder.pending.size(), term::MAX_STRING_LENGTH);
        }
        EXPECT_EQ(out, c.expected) << c.bytes.substr(0, 8);
        EXPECT_FALSE(input_pending(decoder));
    }
}

TEST(InputDecoder, ControlSequencesStayWithinTheirBound) {
    InputDecoder decoder;
    events out;
    // There is no final byte, so the sequence must still count as pending after the bound is
    // reached. The silence then drops it without a key.
    const std::string sequence = "\033[" + std::string(1000, '9');
    term::decode_input(decoder, bytes_of(sequence), out);
    EXPECT_LE(decoder.pending.size(), term::MAX_CONTROL_LENGTH);
    EXPECT_TRUE(input_pending(decoder));
    term::expire_input(decoder, out);
    EXPECT_EQ(out, events{});
}

// The whole table as one stream: the decoder carries nothing from one case
// to the next, and however the stream is cut, the events are the same.
struct Stream {
    std::string bytes;
    events expected;
};

// Bytes and expected events are appended side by side, so the two stay in step. Where a case could
// leave something behind unnoticed, a plain key follows it: k after each entry of key_cases, 3
// after each reply, and 0x7F after each swallowed sequence, which has no event of its own.
Stream whole_table_stream() {
    Stream s;
    auto add_key = [&s](std::string_view bytes, std::uint16_t code) {
        s.bytes += bytes;
        s.expected.push_back(key(code));
    };
    for (const KeyCase& c : key_cases) {
        add_key(c.bytes, c.key);
        add_key("k", 'k');
    }
    for (const KeyCase& c : utf8_cases) add_key(c.bytes, c.key);
    for (std::string_view r : reply_cases) {
        s.bytes += r;
        s.expected.push_back(reply(r));
        add_key("\x03", 3);
    }
    for (std::string_view u : unknown_key_cases) add_key(u, pc::UNKNOWN_KEY);
    for (std::string_view u : swallowed_cases) {
        s.bytes += u;
        add_key("\x7f", 0x7F);
    }
    return s;
}

TEST(InputDecoder, AnySplitOfTheInputGivesTheSameEvents) {
    const Stream s = whole_table_stream();
    // The uncut stream is checked first, so a failure in the loop below points to the cut and not
    // to the tables.
    ASSERT_EQ(decode(s.bytes), s.expected);
    const std::string_view all = s.bytes;
    for (std::size_t cut = 1; cut < all.size(); ++cut) {
        InputDecoder decoder;
        // Both halves go to the same decoder, so a sequence split by the cut has to be completed
        // from what the first call left pending.
        events out = decode(decoder, all.substr(0, cut));
        events rest = decode(decoder, all.substr(cut));
        out.insert(out.end(), rest.begin(), rest.end());
        ASSERT_EQ(out, s.expected) << "cut at " << cut;
    }
    InputDecoder decoder;
    events out;
    // The hardest split: each byte arrives alone, so whatever spans several bytes must survive
    // several calls.
    for (std::size_t i = 0; i < all.size(); ++i) {
        events one = decode(decoder, all.substr(i, 1));
        out.insert(out.end(), one.begin(), one.end());
    }
    EXPECT_EQ(out, s.expected);
}

}  // namespace
