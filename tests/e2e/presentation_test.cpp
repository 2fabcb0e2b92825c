// What each terminal is shown: images no larger than the terminal draws,
// the queries asked on the alternate screen, the saying as text where block
// characters would not read or cannot be shown, and no colour where the
// user asks for none.
#include <sys/wait.h>

#include <algorithm>
#include <charconv>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"
#include "text_lines.h"

namespace e2e {
namespace {

// Eight by sixteen pixels is what sized() gives each cell, so 80 x 24 cells make a window of 640 x
// 384. The picture sizes SixelLimit expects rest on these two numbers.
constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 16;

// Starts from the persona's own setup and overwrites the window and the environment. The
// environment is replaced whole, not added to, so a test that passes one has to name TERM and the
// locale again.
PtySetup sized(Persona persona, int columns, int rows, std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8"},
               const char* program = SAYINGS) {
    PtySetup setup = setup_for(persona, program);
    setup.columns = columns;
    setup.rows = rows;
    setup.pixel_width = columns * CELL_WIDTH;
    setup.pixel_height = rows * CELL_HEIGHT;
    setup.environment = std::move(environment);
    return setup;
}

// Reads the decimal at `at` and leaves `at` on the first character after it, so that calls can
// follow one another through a string. Where no number stands there, `at` stays put and the result
// is -1.
int number_at(std::string_view text, std::size_t& at) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    at = static_cast<std::size_t>(end - text.data());
    return error == std::errc{} ? value : -1;
}

// The size each sixel image in `output` declares in its raster attributes.
std::vector<std::pair<int, int>> sixel_sizes(std::string_view output) {
    constexpr std::string_view RASTER = "q\"1;1;";
    std::vector<std::pair<int, int>> sizes;
    // In `q"1;1;1000;750` the search lands on the q, the step over RASTER reaches 1000, and the
    // step over the semicolon reaches 750.
    for (std::size_t at = output.find(RASTER); at != std::string_view::npos; at = output.find(RASTER, at)) {
        at += RASTER.size();
        // The width needs a statement of its own: C++ leaves the order in which arguments are
        // evaluated open, and both calls move `at`.
        const int width = number_at(output, at);
        ++at;
        sizes.emplace_back(width, number_at(output, at));
    }
    return sizes;
}

TEST(SixelLimit, NoImageIsLargerThanTheTerminalDraws) {
    // 300 x 90 cells of 8 x 16: 2400 x 1424 pixels above the last row, room
    // for 2x, but the terminal draws images up to 1000 x 1000: 1x.
    PtySession session(sized(Persona::xterm_sixel, 300, 90));
    ASSERT_TRUE(session.wait_until([&] { return !sixel_sizes(session.output()).empty(); }));
    session.resize(238, 66);
    ASSERT_TRUE(session.wait_until([&] { return sixel_sizes(session.output()).size() >= 2; }));
    for (const auto& [width, height] : sixel_sizes(session.output())) {
        EXPECT_EQ(width, 640);
        EXPECT_EQ(height, 480);
    }
    // A window too small for 1x gets the largest picture that fits it.
    session.resize(80, 24);
    ASSERT_TRUE(session.wait_until([&] { return sixel_sizes(session.output()).size() >= 3; }));
    EXPECT_EQ(sixel_sizes(session.output()).back(), std::make_pair(488, 366));
}

std::uint32_t big_endian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// The first bytes base64 `text` holds.
std::vector<std::uint8_t> unbase64_start(std::string_view text, std::size_t count) {
    constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size() && out.size() < count; ++i) {
        group = group << 6 | static_cast<std::uint32_t>(DIGITS.find(text[i]));
        bits += 6;
        if (bits >= 8) out.push_back(static_cast<std::uint8_t>(group >> (bits -= 8)));
    }
    return out;
}

// Each kitty image shown in `output`: the keys of its first command and the
// size its PNG declares.
struct KittyImage {
    std::string keys;
    int width = 0, height = 0;
};

std::vector<KittyImage> kitty_images(std::string_view output) {
    constexpr std::string_view TRANSMIT = "\x1b_Ga=T,";
    constexpr std::size_t PNG_HEADER = 24;  // the signature, IHDR's length and type, width, height
    std::vector<KittyImage> images;
    for (std::size_t at = output.find(TRANSMIT); at != std::string_view::npos; at = output.find(TRANSMIT, at + 1)) {
        const std::size_t keys_end = output.find(';', at), end = output.find("\x1b\\", at);
        if (keys_end == std::string_view::npos || end == std::string_view::npos) break;
        const std::vector<std::uint8_t> png = unbase64_start(output.substr(keys_end + 1, end - keys_end - 1), PNG_HEADER);
        if (png.size() < PNG_HEADER) break;
        images.push_back({std::string(output.substr(at + 3, keys_end - at - 3)), static_cast<int>(big_endian(png, 16)),
                          static_cast<int>(big_endian(png, 20))});
    }
    return images;
}

// Each emulated pixel the same whole number of terminal pixels: the
// largest whole multiple of the screen that fits, sent at that size.
struct ScaleCase {
    const char* name;
    Persona persona;
    const char* program;
    int columns, rows, cell_width, cell_height;
    std::vector<ReplyInstead> replies;
    int width, height;  // the sixel image, or the kitty image: the cells the picture touches
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class PixelScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(PixelScale, ImageIsTheLargestWholeMultipleSentAtItsSize) {
    const ScaleCase& c = GetParam();
    PtySetup setup = sized(c.persona, c.columns, c.rows, {"TERM=xterm-256color", "LANG=C.UTF-8"}, c.program);
    setup.pixel_width = c.columns * c.cell_width;
    setup.pixel_height = c.rows * c.cell_height;
    setup.replies_instead = c.replies;
    PtySession session(setup);
    if (c.persona == Persona::kitty) {
        ASSERT_TRUE(session.wait_until([&] { return !kitty_images(session.output()).empty(); }));
        const KittyImage image = kitty_images(session.output()).front();
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Placed at its own size: no columns or rows to scale it to.
        EXPECT_EQ(image.keys.find("c="), std::string::npos) << image.keys;
        EXPECT_EQ(image.keys.find("r="), std::string::npos) << image.keys;
    } else {
        ASSERT_TRUE(session.wait_until([&] { return !sixel_sizes(session.output()).empty(); }));
        EXPECT_EQ(sixel_sizes(session.output()).front(), std::make_pair(c.width, c.height));
    }
    EXPECT_TRUE(ends_on_esc(session, esc_bytes(c.persona)));
}

const ReplyInstead NO_SIXEL_LIMIT{"\x1b[?2;4;0S", "\x1b[?2;0;16384;16384S"};
const ReplyInstead CELL_9X19{"\x1b[16t", "\x1b[6;19;9t"};

INSTANTIATE_TEST_SUITE_P(Terminals, PixelScale, testing::Values(
    // 1600 x 992 pixels above the last row: 2x of 640 x 480, at its middle.
    ScaleCase{"sixel_2x", Persona::xterm_sixel, SAYINGS, 200, 63, 8, 16, {NO_SIXEL_LIMIT}, 1280, 960},
    ScaleCase{"kitty_2x", Persona::kitty, SAYINGS, 200, 63, 8, 16, {}, 1280, 960},
    // 800 x 600 fits once: 4 pixels down into its first cell, 38 cells down.
    ScaleCase{"kitty_sayings7_1x", Persona::kitty, SAYINGS7, 200, 63, 8, 16, {}, 800, 608},
    // 900 x 703 pixels: 1x, 4 pixels across and 16 down into the first cell.
    ScaleCase{"kitty_9x19_1x", Persona::kitty, SAYINGS, 100, 38, 9, 19, {CELL_9X19}, 648, 513}),
    [](const testing::TestParamInfo<ScaleCase>& test) { return test.param.name; });

class Queries : public testing::TestWithParam<Persona> {};

TEST_P(Queries, AreAskedOnTheAlternateScreenWithTheKeyboardProtocolAfterTheAnswers) {
    PtySession session(setup_for(GetParam()));
    // Waiting for a frame gives the absence of the keyboard request, checked below, a meaning: by
    // then the start-up exchange is over.
    ASSERT_TRUE(session.wait_for_frames(1));
    const std::string& out = session.output();
    EXPECT_TRUE(out.starts_with(std::string(ALTERNATE_SCREEN_ON) + std::string(CURSOR_HIDDEN)))
        << testing::PrintToString(out.substr(0, 40));
    const std::size_t attributes = out.find("\x1b[c");
    ASSERT_NE(attributes, std::string::npos);
    const std::size_t push = out.find(KITTY_KEYBOARD_PUSH);
    if (GetParam() == Persona::kitty) {
        // This has to come first, because npos is the largest value and would pass the comparison
        // with `attributes` below.
        ASSERT_NE(push, std::string::npos);
        EXPECT_GT(push, attributes);
        EXPECT_LT(push, out.find(FRAME_START));
    } else {
        EXPECT_EQ(push, std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Personas, Queries,
                         testing::Values(Persona::xterm_sixel, Persona::kitty, Persona::attributes_only, Persona::silent));

struct TextCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> environment;
    int columns, rows;
};

// GoogleTest finds this by argument type and prints the name instead of the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TextTerminal : public testing::TestWithParam<TextCase> {};

// The lines of the last frame: one below the other, the block centred top
// to bottom and each line across, nothing but printable ASCII.
testing::AssertionResult centred_text(std::string_view output, int columns, int rows) {
    const std::string_view frame = last_frame(output);
    // The cast matters where char is signed: such bytes would be negative there and never reach
    // 0x80.
    if (std::any_of(frame.begin(), frame.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return testing::AssertionFailure() << "not plain ASCII";
    const std::vector<ShownLine> lines = text_lines(frame);
    // Without this an empty frame would skip the loop and pass.
    if (lines.empty()) return testing::AssertionFailure() << "no text";
    // Rows count from 0 and an odd remainder goes below: 5 lines on 24 rows leave 19, so the block
    // starts on row 9.
    const int top = (rows - static_cast<int>(lines.size())) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ShownLine& line = lines[i];
        if (line.row != top + static_cast<int>(i)) return testing::AssertionFailure() << "'" << line.text << "' on row " << line.row;
        // Bytes can stand for columns since the frame is known to be ASCII. A line of 33 in 80
        // columns starts at column 23.
        if (line.column != (columns - static_cast<int>(line.text.size())) / 2)
            return testing::AssertionFailure() << "'" << line.text << "' at column " << line.column;
    }
    return testing::AssertionSuccess();
}

TEST_P(TextTerminal, ShowsTheSayingAsTextCentredInTheCells) {
    const TextCase& c = GetParam();
    PtySession session(sized(Persona::attributes_only, c.columns, c.rows, c.environment));
    ASSERT_TRUE(session.wait_until([&] { return has_text_lines(session.output()); }));
    EXPECT_TRUE(centred_text(session.output(), c.columns, c.rows));
    // Taken before the key is sent, so that the wait below is for a frame the key brought about.
    const int frames = session.frames();
    session.send("a");
    ASSERT_TRUE(session.wait_for_frames(frames + 1));
    // A frame is counted as soon as it begins, so its end has to be awaited before its lines are
    // measured.
    ASSERT_TRUE(session.wait_until([&] { return frames_whole(session.output()); }));
    EXPECT_TRUE(centred_text(session.output(), c.columns, c.rows));
    EXPECT_FALSE(has_block_characters(session.output()));
    EXPECT_TRUE(ends_on_esc(session));
}

// The last four cases use 320 x 120, a size at which other tests here see blocks, so the window
// cannot be the reason for text there.
INSTANTIATE_TEST_SUITE_P(Terminals, TextTerminal, testing::Values(
    // Blocks too small to read.
    TextCase{"blocks_at_80x24", {"TERM=xterm-256color", "LANG=C.UTF-8"}, 80, 24},
    // Blocks that cannot be shown, however large the window.
    TextCase{"not_utf8", {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C"}, 320, 120},
    TextCase{"linux_console", {"TERM=linux", "LANG=C.UTF-8"}, 320, 120},
    TextCase{"vt220", {"TERM=vt220", "LANG=C.UTF-8"}, 320, 120},
    TextCase{"no_locale", {"TERM=xterm-256color"}, 320, 120}),
    [](const testing::TestParamInfo<TextCase>& test) { return test.param.name; });

TEST(TextPresentation, AUtf8LocaleThatIsNotInstalledStillShowsBlocks) {
    PtySession session(sized(Persona::attributes_only, 320, 120, {"TERM=xterm-256color", "LANG=xx_XX.UTF-8"}));
    ASSERT_TRUE(session.wait_until([&] { return has_block_characters(session.output()); }));
}

TEST(TextPresentation, AWindowGrownLargeEnoughShowsBlocksAgain) {
    PtySession session(sized(Persona::attributes_only, 80, 24));
    ASSERT_TRUE(session.wait_until([&] { return has_text_lines(session.output()); }));
    // The search for blocks covers the whole output, so there must be none yet for the next wait
    // to prove anything about the larger window.
    EXPECT_FALSE(has_block_characters(session.output()));
    session.resize(320, 120);
    ASSERT_TRUE(session.wait_until([&] { return has_block_characters(session.output()); }));
    // Noted before shrinking, so that the wait looks at what came afterwards and not at older
    // frames. The view is made anew on each look because the string may move as it grows.
    const std::size_t grown = session.output().size();
    session.resize(80, 24);
    ASSERT_TRUE(session.wait_until([&] { return has_text_lines(std::string_view(session.output()).substr(grown)); }));
    EXPECT_TRUE(centred_text(session.output(), 80, 24));
}

// The colours of every sixel image in `output`: each register defined, as
// percentages "R;G;B", register 0 (the background) left out.
std::vector<std::string> sixel_inks(std::string_view output) {
    std::vector<std::string> inks;
    for (std::size_t at = output.find('#'); at != std::string_view::npos; at = output.find('#', at + 1)) {
        std::size_t i = at + 1;
        const int reg = number_at(output, i);
        // `#1;2;67;67;67` defines register 1 and yields "67;67;67". A bare `#1` merely selects the
        // register and is passed over, as is a number sign with no number after it.
        if (reg <= 0 || !output.substr(i).starts_with(";2;")) continue;
        const std::size_t start = i + 3;
        std::size_t end = start;
        while (end < output.size() && ((output[end] >= '0' && output[end] <= '9') || output[end] == ';')) ++end;
        inks.emplace_back(output.substr(start, end - start));
    }
    return inks;
}

// Shows a few sayings, each after a key.
void show_sayings(PtySession& session, int count) {
    // Needs a fresh session, as frames are counted from its start. With a count of 4, keys follow
    // frames 1 to 4 and the last wait is for frame 5.
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(session.wait_for_frames(i + 1));
        session.send("a");
    }
    ASSERT_TRUE(session.wait_for_frames(count + 1));
    ASSERT_TRUE(session.wait_until([&] { return frames_whole(session.output()); }));
}

TEST(NoColor, SetShowsEveryInkInOneGreyInEveryPresentation) {
    const std::vector<std::string> no_colour{"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR=1"};
    {
        SCOPED_TRACE("sixel");
        PtySession session(sized(Persona::xterm_sixel, 80, 30, no_colour));
        show_sayings(session, 4);
        const std::vector<std::string> inks = sixel_inks(session.output());
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(inks.empty());
        for (const std::string& ink : inks) EXPECT_EQ(ink, "67;67;67");
    }
    // The row count picks the whole case: 24 goes with 80 columns and text, 120 with 320 columns
    // and blocks.
    for (const int rows : {24, 120}) {
        SCOPED_TRACE(rows == 24 ? "text" : "blocks");
        PtySession session(sized(Persona::attributes_only, rows == 24 ? 80 : 320, rows, no_colour));
        show_sayings(session, 2);
        EXPECT_TRUE(rows == 24 ? has_text_lines(session.output()) : has_block_characters(session.output()));
        EXPECT_FALSE(sets_foreground(session.output()));
    }
}

TEST(NoColor, EmptyChangesNothing) {
    PtySession session(sized(Persona::xterm_sixel, 80, 30, {"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR="}));
    show_sayings(session, 8);
    const std::vector<std::string> inks = sixel_inks(session.output());
    // One ink other than the grey is enough, as some may be grey by themselves.
    EXPECT_TRUE(std::any_of(inks.begin(), inks.end(), [](const std::string& ink) { return ink != "67;67;67"; }));

    PtySession text(sized(Persona::attributes_only, 80, 24, {"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR="}));
    show_sayings(text, 1);
    EXPECT_TRUE(sets_foreground(text.output()));
}

TEST(NoColor, Sayings7StillRuns) {
    PtySession session(sized(Persona::xterm_sixel, 100, 40, {"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR=1"}, SAYINGS7));
    ASSERT_TRUE(session.wait_until([&] { return has_sixel_image(session.output()); }));
    for (const std::string& ink : sixel_inks(session.output())) EXPECT_EQ(ink, "67;67;67");
    EXPECT_TRUE(ends_on_esc(session));
}

// A frame after the first at one shape covers the last by itself: it
// erases nothing, and before the picture come only the frame's start, the
// colours and the cursor's move; once the terminal's shape changes, the
// cells around the picture are erased again.
class LaterFrames : public testing::TestWithParam<Persona> {};

TEST_P(LaterFrames, SendNothingBeforeThePictureButColoursAndTheCursor) {
    PtySession session(sized(GetParam(), 100, 31));
    const auto picture_start = [](std::string_view frame) { return std::min(frame.find("\x1bP"), frame.find("\x1b_G")); };
    const auto key_shown = [&] {
        const int frames = session.frames();
        session.send("a");
        return session.wait_for_frames(frames + 1) && session.wait_until_idle();
    };
    ASSERT_TRUE(session.wait_for_frames(1) && session.wait_until_idle());
    for (int key = 0; key < 2; ++key) {
        ASSERT_TRUE(key_shown());
        const std::string_view frame = last_frame(session.output());
        const std::size_t picture = picture_start(frame);
        ASSERT_NE(picture, std::string_view::npos);
        std::string_view before = frame.substr(0, picture);
        ASSERT_TRUE(before.starts_with(FRAME_START));
        before.remove_prefix(FRAME_START.size());
        // The colours (one SGR) and one cursor move.
        const std::size_t colours_end = before.find('m');
        ASSERT_NE(colours_end, std::string_view::npos) << before;
        before.remove_prefix(colours_end + 1);
        EXPECT_TRUE(before.starts_with("\x1b[") && before.ends_with("H") && before.find('\x1b', 1) == std::string_view::npos)
            << before;
        EXPECT_EQ(frame.find("\x1b[2K"), std::string_view::npos);
    }
    const int frames = session.frames();
    const std::size_t from = session.output().size();
    session.resize(90, 31);
    ASSERT_TRUE(session.wait_for_frames(frames + 1) && session.wait_until_idle());
    EXPECT_NE(session.output().find("\x1b[2K", from), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Personas, LaterFrames, testing::Values(Persona::xterm_sixel, Persona::kitty));

}  // namespace
}  // namespace e2e
