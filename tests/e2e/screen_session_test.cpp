// The programs on terminals of several kinds: what they draw, how keys move
// them on, and how they leave.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

// One row of TERMINALS. The persona decides which queries are answered, drawn_with is applied to
// the whole output so far, and kitty_keyboard says whether the keyboard push must appear. The
// default of 80 by 30 cells is also the size that the xterm and kitty personas report.
struct TerminalCase {
    const char* name;
    Persona persona;
    bool (*drawn_with)(std::string_view output);
    bool kitty_keyboard;
    int columns = 80, rows = 30;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's bytes.
void PrintTo(const TerminalCase& terminal, std::ostream* out) { *out << terminal.name; }

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores. The attributes_only persona stands here twice because the window size alone decides
// between blocks and text.
const TerminalCase TERMINALS[] = {
    {"xterm_sixel", Persona::xterm_sixel, has_sixel_image, false},
    {"kitty", Persona::kitty, has_kitty_image, true},
    // Blocks where every saying comes out large enough to read, else text.
    {"attributes_only", Persona::attributes_only, has_block_characters, false, 320, 120},
    {"attributes_only_small", Persona::attributes_only, has_text_lines, false},
    {"silent", Persona::silent, has_text_lines, false},
};

// Overloads the persona version from session_checks.h and calls it for the defaults, then sets the
// window size.
PtySetup setup_for(const TerminalCase& terminal) {
    PtySetup setup = setup_for(terminal.persona);
    setup.columns = terminal.columns;
    setup.rows = terminal.rows;
    // Cells are 8 by 16 pixels, as in the personas' cell size reply: 80 by 30 cells give 640 by
    // 480 pixels.
    setup.pixel_width = terminal.columns * 8;
    setup.pixel_height = terminal.rows * 16;
    return setup;
}

class EachTerminal : public testing::TestWithParam<TerminalCase> {};

TEST_P(EachTerminal, ShowsTheFirstSayingInItsBestProtocol) {
    PtySession session(setup_for(GetParam()));
    ASSERT_TRUE(session.wait_for_frames(1));
    // The predicate looks at the output again on each call, so image bytes that arrive after the
    // frame was counted are still seen.
    ASSERT_TRUE(session.wait_until([&] { return GetParam().drawn_with(session.output()); }));
    const std::string& out = session.output();
    EXPECT_NE(out.find(ALTERNATE_SCREEN_ON), std::string::npos);
    EXPECT_NE(out.find(CURSOR_HIDDEN), std::string::npos);
    // Comparing two truth values also makes the test fail when the push is sent to a terminal that
    // should not get it.
    EXPECT_EQ(out.find(KITTY_KEYBOARD_PUSH) != std::string::npos, GetParam().kitty_keyboard);
    EXPECT_TRUE(raw_modes(session.modes()));
    // drawn_with only proves that the expected form is there; these two checks prove that no image
    // in a protocol of another terminal was sent beside it.
    if (GetParam().persona != Persona::kitty) {
        EXPECT_FALSE(has_kitty_image(out));
    }
    if (GetParam().persona != Persona::xterm_sixel) {
        EXPECT_FALSE(has_sixel_image(out));
    }
}

TEST_P(EachTerminal, EscEndsWithStatusZeroAndTheTerminalAsItWas) {
    PtySession session(setup_for(GetParam()));
    ASSERT_TRUE(session.wait_for_frames(1));
    EXPECT_TRUE(ends_on_esc(session, esc_bytes(GetParam().persona)));
    EXPECT_EQ(session.standard_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminals, EachTerminal, testing::ValuesIn(TERMINALS),
                         [](const testing::TestParamInfo<TerminalCase>& test) { return test.param.name; });

TEST(Keys, EveryKeyButEscShowsAnotherSaying) {
    struct Key {
        const char* name;
        std::string_view bytes;
    };
    const Key keys[] = {
        {"letter", "a"},   {"Ctrl+C", "\x03"}, {"Ctrl+S", "\x13"}, {"Ctrl+Z", "\x1a"},
        {"F1", "\x1bOP"}, {"Alt+x", "\x1bx"}, {"Up", "\x1b[A"},   {"Enter", "\r"},
        // Keys the PC keyboard does not have, and sequences no table knows.
        {"CSI 99 ~", "\x1b[99~"}, {"SS3 z", "\x1bOz"}, {"kitty F13", "\x1b[57376u"},
    };
    PtySession session(setup_for(Persona::xterm_sixel));
    ASSERT_TRUE(session.wait_for_frames(1));
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        const int frames = session.frames();
        session.send(key.bytes);
        ASSERT_TRUE(session.wait_for_frames(frames + 1));
    }
    EXPECT_TRUE(ends_on_esc(session));
}

TEST(Keys, KeysTypedAheadAreEachTakenWithOneFrameAfterTheLast) {
    PtySession session(setup_for(Persona::attributes_only));
    ASSERT_TRUE(session.wait_for_frames(1));
    session.send("abc");
    ASSERT_TRUE(session.wait_for_frames(2));
    // A frame for each key would come before the Esc is taken.
    session.send("\x1b");
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    ASSERT_TRUE(session.take_all_output());
    EXPECT_EQ(session.frames(), 2);
}

TEST(Keys, AnEscTypedAheadEndsTheProgramInItsTurn) {
    PtySession session(setup_for(Persona::attributes_only));
    ASSERT_TRUE(session.wait_for_frames(1));
    session.send("ab\x1b");
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ASSERT_TRUE(session.take_all_output());
    EXPECT_EQ(session.frames(), 1);
}

// A string from the terminal left unfinished, Esc typed right after it: the
// string ends at the silence and the Esc is a key.
class UnfinishedString : public testing::TestWithParam<const char*> {};

TEST_P(UnfinishedString, DoesNotSwallowTheEscAfterIt) {
    PtySession session(setup_for(Persona::attributes_only));
    ASSERT_TRUE(session.wait_for_frames(1));
    EXPECT_TRUE(ends_on_esc(session, std::string(GetParam()) + "\x1b"));
}

INSTANTIATE_TEST_SUITE_P(Strings, UnfinishedString, testing::Values("\x1bP>|XTerm", "\x1b_Gi=31;OK", "\x1b]11;rgb:0000"));

// The processor time a process has used, in clock ticks.
long processor_ticks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses, which may itself hold spaces or
    // parentheses. Cutting two characters past the last one leaves the text starting at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    // Counts fields as proc(5) numbers them, from 3; fields 14 and 15 are user and system time.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stol(field);
        if (i == 15) system = std::stol(field);
    }
    return user + system;
}

TEST(Keys, AKeyTypedWhileTheTerminalIsAskedIsKept) {
    PtySetup setup = setup_for(Persona::attributes_only);
    setup.reply_delay = milliseconds(100);
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output("\x1b[c"));
    EXPECT_TRUE(ends_on_esc(session));
    EXPECT_EQ(session.frames(), 0) << "the Esc was waiting: no frame to show";
}

TEST(Keys, WaitingForAKeyCostsNoProcessorTime) {
    PtySession session(setup_for(Persona::attributes_only));
    ASSERT_TRUE(session.wait_for_frames(1));
    // Waits for the end of the synchronized update, so that drawing the first frame is not charged
    // to the measured span.
    ASSERT_TRUE(session.wait_for_output("\x1b[?2026l"));
    const long before = processor_ticks(session.program());
    session.read_for(milliseconds(500));
    // One tick is allowed for rounding. At the usual 100 ticks a second, a busy loop would use
    // about 50 in these 500 ms.
    EXPECT_LE(processor_ticks(session.program()) - before, 1);
}

// The sixel images in `output`, each from its start to its end.
std::vector<std::string_view> sixel_images(std::string_view output) {
    std::vector<std::string_view> images;
    for (std::size_t start = output.find("\x1bP"); start != std::string_view::npos; start = output.find("\x1bP", start + 1)) {
        const std::size_t end = output.find("\x1b\\", start);
        if (end == std::string_view::npos) break;
        images.push_back(output.substr(start, end + 2 - start));
    }
    return images;
}

// An image's size, as its raster attributes give it.
std::string_view image_size(std::string_view image) {
    const std::size_t from = image.find('"');
    return from == std::string_view::npos ? std::string_view() : image.substr(from, image.find('#', from) - from);
}

// Frames pile up unread until the terminal's buffer is full and the program
// has to wait in its write; every frame is then drawn whole. The screen is
// drawn again for each size: once at each with the terminal reading, then
// over and over while it does not; an image of one size is always the same.
TEST(Terminal, ASlowReaderLosesNothing) {
    PtySetup setup = setup_for(Persona::xterm_sixel);
    setup.columns = 200;
    setup.rows = 60;
    setup.pixel_width = 1600;
    setup.pixel_height = 960;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    session.resize(80, 30);
    ASSERT_TRUE(session.wait_until([&] { return session.frames() == 2 && frames_whole(session.output()); }));
    session.resize(200, 60);
    ASSERT_TRUE(session.wait_until([&] { return session.frames() == 3 && frames_whole(session.output()); }));
    const std::string reading(session.output());
    const std::vector<std::string_view> drawn = sixel_images(reading);
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(drawn[0], drawn[2]);
    ASSERT_NE(image_size(drawn[0]), image_size(drawn[1]));

    bool large = true;
    const int resizes = session.stop_reading_until_stuck([&] {
        large = !large;
        session.resize(large ? 200 : 80, large ? 60 : 30);
    });
    ASSERT_GT(resizes, 0) << "the program never had to wait for the terminal";
    // The last size is the large one, so its image is the last drawn.
    if (!large) session.resize(200, 60);
    ASSERT_TRUE(session.wait_until([&] {
        return frames_whole(session.output()) && !sixel_images(session.output()).empty() &&
               sixel_images(session.output()).back() == drawn[0] && session.output().size() > reading.size();
    })) << "the large image never came back whole";
    for (const std::string_view image : sixel_images(session.output())) {
        EXPECT_EQ(image, image_size(image) == image_size(drawn[0]) ? drawn[0] : drawn[1]);
    }
}

TEST(Terminal, AResizeDrawsTheScreenAgain) {
    PtySession session(setup_for(Persona::xterm_sixel));
    ASSERT_TRUE(session.wait_for_frames(1));
    session.resize(100, 40);
    EXPECT_TRUE(session.wait_for_frames(2));
}

// A terminal may show the picture before in place of the first it reads
// after a resize: the picture is sent once more when the terminal has
// answered a query sent after it, so has read it. Not at the start.
TEST(Terminal, AfterAResizeTheSixelPictureComesAgainOnceTheTerminalHasReadIt) {
    PtySession session(setup_for(Persona::xterm_sixel));
    ASSERT_TRUE(session.wait_for_frames(1));
    ASSERT_TRUE(session.wait_until_idle());
    EXPECT_EQ(session.frames(), 1);
    const std::size_t before = session.output().size();
    session.resize(100, 40);
    ASSERT_TRUE(session.wait_for_frames(3));
    ASSERT_TRUE(session.wait_until_idle());
    EXPECT_EQ(session.frames(), 3);
    const std::string_view after = std::string_view(session.output()).substr(before);
    const std::vector<std::string_view> images = sixel_images(after);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0], images[1]);
    const std::size_t query = after.find("\x1b[c");
    EXPECT_GT(query, after.find(images[0]));
    EXPECT_LT(query, after.rfind(FRAME_START));
}

TEST(Terminal, OneThatNeverAnswersCostsNoMoreThanTheBoundedWait) {
    PtySession session(setup_for(Persona::silent));
    // The time limit starts once the queries are out, so starting the program does not count
    // against it.
    ASSERT_TRUE(session.wait_for_output("\x1b[c"));
    EXPECT_TRUE(session.wait_for_frames(1, milliseconds(1500)));
}

// Until its device attributes reply is no longer expected (2 s after the
// queries) a lone ESC waits for what may follow; then it is Esc after a
// short silence again.
TEST(Terminal, OneThatNeverAnswersHasALoneEscForEscAgainAfterTwoSeconds) {
    // Counted from when the harness saw the queries, after they were sent.
    constexpr milliseconds NO_LONGER_EXPECTED{2500};
    PtySession session(setup_for(Persona::silent));
    ASSERT_TRUE(session.wait_for_output("\x1b[c"));
    ASSERT_TRUE(session.wait_for_frames(1));
    session.read_for(NO_LONGER_EXPECTED);
    // Held for what might follow, it would wait for ever.
    EXPECT_TRUE(ends_on_esc(session)) << "the Esc was held for a key after it";
    EXPECT_EQ(session.frames(), 1);
}

TEST(Terminal, RepliesLaterThanTheWaitDoNotReachTheShell) {
    PtySetup setup = setup_for(Persona::attributes_only);
    setup.reply_delay = milliseconds(350);
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    EXPECT_TRUE(ends_on_esc(session));
    EXPECT_EQ(session.left_for_the_shell(), "");
    ASSERT_TRUE(session.take_all_output());
    EXPECT_EQ(session.output().find("^["), std::string::npos) << "a reply was echoed";
}

// Also with SIGHUP ignored (as under nohup): the terminal is gone all the same.
class ClosingTheTerminal : public testing::TestWithParam<bool> {};

TEST_P(ClosingTheTerminal, EndsTheProgramAsAHangUp) {
    PtySetup setup = setup_for(Persona::xterm_sixel);
    if (GetParam()) setup.ignored_signals = {SIGHUP};
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    session.hang_up();
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGHUP);
}

INSTANTIATE_TEST_SUITE_P(SighupIgnored, ClosingTheTerminal, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& ignored) { return ignored.param ? "yes" : "no"; });

TEST(Monochrome, Sayings7RefusesWithoutWritingAnythingToTheTerminal) {
    PtySetup setup = setup_for(Persona::xterm_sixel, SAYINGS7);
    setup.environment = {"TERM=dumb"};
    PtySession session(setup);
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status && WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    ASSERT_TRUE(session.take_all_output());
    EXPECT_EQ(session.output(), "");
    EXPECT_EQ(session.standard_output(), VIDEO7_REFUSAL);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
}

TEST(Monochrome, SayingsShowsTheHerculesScreenWithoutColours) {
    PtySetup setup = setup_for(Persona::attributes_only);
    setup.environment = {"TERM=xterm-mono", "LANG=C.UTF-8"};
    // The same large window as in TERMINALS, at which the sayings come out as blocks and not as
    // text.
    setup.columns = 320;
    setup.rows = 120;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    ASSERT_TRUE(session.wait_until([&] { return has_block_characters(session.output()); }));
    EXPECT_FALSE(sets_foreground(session.output()));
}

}  // namespace
}  // namespace e2e
