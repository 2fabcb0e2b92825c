/*
 * Takes the escape sequences of kitty_frame apart again and checks that the image they carry is
 * the screen. parse splits a frame into its cursor move and its graphics commands; shows_picture
 * joins their payloads, decodes the PNG and compares every pixel with expected_picture or the
 * background. The tests run this over fixed and random sizes, and also look at the command keys,
 * the frame's length and the deletion of an old image. The pair passed to kitty_frame holds the id
 * of the new image, then the id of the one to delete.
 */
#include "kitty.h"

#include <map>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "png_decode.h"
#include "sample_screen.h"

namespace term {
namespace {

// One graphics command: its key=value pairs and the base64 text after the semicolon, empty if
// there is none.
struct Command {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// The cursor move and the graphics commands of a frame.
struct Parsed {
    // Counted from 0; -1 stays if the frame starts without a cursor move.
    int row = -1, column = -1;
    std::vector<Command> commands;
    std::string error;
};

// Stops at the first malformed command and returns what it has with error set, so callers check
// error before they use the commands.
Parsed parse(std::string_view in) {
    Parsed out;
    if (in.starts_with("\x1b[")) {
        // The sequence counts from one, hence the - 1 below: ESC [ 1 ; 10 H gives row 0, column 9.
        const std::size_t semicolon = in.find(';'), end = in.find('H');
        out.row = std::stoi(std::string(in.substr(2, semicolon - 2))) - 1;
        out.column = std::stoi(std::string(in.substr(semicolon + 1, end - semicolon - 1))) - 1;
        in.remove_prefix(end + 1);
    }
    while (!in.empty()) {
        if (!in.starts_with("\x1b_G")) return out.error = "not a graphics command", out;
        const std::size_t end = in.find("\x1b\\");
        if (end == std::string_view::npos) return out.error = "unterminated command", out;
        std::string_view body = in.substr(3, end - 3);
        in.remove_prefix(end + 2);
        Command c;
        const std::size_t semicolon = body.find(';');
        if (semicolon != std::string_view::npos) c.payload = body.substr(semicolon + 1);
        // Without a semicolon the position is npos and the whole body is keys, as in a=d,d=I,i=1.
        std::string_view keys = body.substr(0, semicolon);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            const std::size_t eq = pair.find('=');
            c.keys[std::string(pair.substr(0, eq))] = pair.substr(eq + 1);
            keys = comma == std::string_view::npos ? "" : keys.substr(comma + 1);
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

// The palette index each pixel of the picture shows: at a whole scale,
// screen pixel (x / scale, y * height / picture height); shrunk, as pooled.
std::vector<std::uint8_t> expected_picture(const pc::Screen& screen, const Placement& p) {
    // Scale 0 marks a shrunk picture. It has to be handled first, since the loop below divides by
    // the scale.
    if (p.scale == 0) return pool_screen(screen, p.pixels.width, p.pixels.height).pixels;
    std::vector<std::uint8_t> out;
    // Rows are chosen by proportion, not by the scale, because a picture may be stretched in
    // height: a screen of 2 lines shown 12 high gives its first line to rows 0-5 and its second to
    // rows 6-11.
    for (int y = 0; y < p.pixels.height; ++y)
        for (int x = 0; x < p.pixels.width; ++x)
            out.push_back(screen.pixels[static_cast<std::size_t>(y * screen.height / p.pixels.height) * screen.width + x / p.scale] & 0x0F);
    return out;
}

// The frame decoded: the graphics commands in order, the transmission
// placed at its own size (no columns or rows to scale it to), the image as
// large as the cells the placement touches, the picture in it at the
// placement's offset and the screen's background around it.
testing::AssertionResult shows_picture(const pc::Screen& screen, const Placement& place, std::string_view frame) {
    const Parsed p = parse(frame);
    if (!p.error.empty()) return testing::AssertionFailure() << p.error;
    if (p.row != place.row || p.column != place.column)
        return testing::AssertionFailure() << "placed at " << p.row << "," << p.column;
    // The PNG is encoded as a whole and then cut into chunks, so the payloads are joined before
    // decoding. A delete command adds nothing.
    std::string data;
    for (const Command& c : p.commands) {
        if (c.keys.contains("c") || c.keys.contains("r")) return testing::AssertionFailure() << "scaled to cells";
        // The protocol's limit for the payload of one command.
        if (c.payload.size() > 4096) return testing::AssertionFailure() << "chunk too large";
        data += c.payload;
    }
    const Image image = decode_png(unbase64(data));
    if (!image.error.empty()) return testing::AssertionFailure() << image.error;
    // The image fills whole cells, or reaches to the picture's far edge if that lies beyond them.
    // On 4 x 1 cells of 8 x 16, a picture of 32 x 12 at offset 0 gives an image of 32 x 16 with
    // four background rows below it.
    const int width = std::max(place.cells.columns * place.cell.width, place.offset.x + place.pixels.width);
    const int height = std::max(place.cells.rows * place.cell.height, place.offset.y + place.pixels.height);
    if (image.width != width || image.height != height)
        return testing::AssertionFailure() << "image of " << image.width << "x" << image.height;
    const std::vector<std::uint8_t> picture = expected_picture(screen, place);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int px = x - place.offset.x, py = y - place.offset.y;
            const bool inside = px >= 0 && px < place.pixels.width && py >= 0 && py < place.pixels.height;
            // The test for inside comes first, as px and py can be negative or past the picture,
            // where the lookup would leave the vector.
            const std::uint8_t index = inside ? picture[static_cast<std::size_t>(py) * place.pixels.width + px] : 0;
            // Colours are compared, not indices, so the PNG is free to order its own palette
            // differently.
            if (!(image.pixels[static_cast<std::size_t>(y) * image.width + x] == screen.palette[index]))
                return testing::AssertionFailure() << "pixel " << x << "," << y;
        }
    return testing::AssertionSuccess();
}

struct Frame {
    int screen_width, screen_height;
    Terminal terminal;
    int scale;  // expected: the whole scale, 0 for shrunk
};

void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.screen_width << "x" << f.screen_height << " on " << f.terminal.size.columns << "x" << f.terminal.size.rows
        << " cells of " << f.terminal.cell.width << "x" << f.terminal.cell.height;
}

class KittyFrames : public ::testing::TestWithParam<Frame> {};

TEST_P(KittyFrames, SendsTheScreenAtItsWholeScalePaddedToItsCellsInChunks) {
    const Frame& f = GetParam();
    const pc::Screen screen = sample::saying_screen(f.screen_width, f.screen_height);
    const Placement place = place_picture(f.terminal, Surface::padded_pixels, {}, f.screen_width);
    // Ends the test on a wrong scale, since the frame would then be checked against a placement
    // this case is not about.
    ASSERT_EQ(place.scale, f.scale);
    const std::string frame = kitty_frame(screen, place, {2, 1});
    EXPECT_TRUE(shows_picture(screen, place, frame));
    const Parsed p = parse(frame);
    // At least one transmission and the deletion; the checks below take the first and the last
    // command for these.
    ASSERT_GE(p.commands.size(), 2u);
    const auto& first = p.commands.front().keys;
    EXPECT_EQ(first.at("a"), "T");
    EXPECT_EQ(first.at("f"), "100");
    EXPECT_EQ(first.at("i"), "2");
    EXPECT_EQ(first.at("C"), "1");
    // Leaves out the last command, the deletion. Of four commands the first two say that more
    // follows (m=1), the third closes the image (m=0) and the fourth deletes. q=2 keeps the
    // terminal from answering, as its replies would arrive as typed input.
    for (std::size_t i = 0; i + 1 < p.commands.size(); ++i) {
        const Command& c = p.commands[i];
        EXPECT_EQ(c.keys.at("m"), i + 2 < p.commands.size() ? "1" : "0");
        EXPECT_EQ(c.keys.at("q"), "2");
    }
    // The old image goes after the new one is complete, so there is no moment with neither on the
    // terminal.
    const auto& last = p.commands.back().keys;
    EXPECT_EQ(last.at("a"), "d");
    EXPECT_EQ(last.at("d"), "I");
    EXPECT_EQ(last.at("i"), "1");
}

// Filling every row is not accepted: 640 x 480 at 2x is 960 pixels high, exactly 60 rows of 16,
// yet 1 is expected there, and 67 rows give 2. Cells of 0 x 0 stand for a terminal whose cell size
// is unknown.
INSTANTIATE_TEST_SUITE_P(Sizes, KittyFrames, ::testing::Values(
    Frame{640, 480, {200, 60, 8, 16}, 1}, Frame{640, 480, {240, 67, 8, 16}, 2}, Frame{640, 480, {80, 24, 8, 16}, 0},
    Frame{640, 350, {80, 24, 0, 0}, 0}, Frame{640, 350, {240, 67, 9, 19}, 2}, Frame{800, 600, {120, 40, 10, 20}, 1},
    Frame{720, 348, {240, 70, 8, 16}, 2}, Frame{640, 480, {100, 38, 9, 19}, 1}, Frame{640, 200, {300, 90, 8, 16}, 2}));

// Random screens, some on a blue background, on terminals of a few sizes, one
// scratch kept for them all: the bytes a new scratch gives, the PNG showing
// the screen as scaled, on the background of its cells.
TEST(Kitty, RandomScreensWithAKeptScratchSendTheScaledScreen) {
    constexpr std::array<std::array<int, 2>, 4> SCREENS{{{640, 480}, {640, 350}, {800, 600}, {720, 348}}};
    constexpr std::array<Terminal, 6> TERMINALS{
        {{80, 24, 8, 16}, {200, 60, 8, 16}, {100, 31, 9, 19}, {57, 19, 0, 0}, {1, 1, 8, 16}, {240, 67, 8, 16}}};
    // A fixed seed, so each run draws the same sequence of sizes.
    std::mt19937 random(13);
    EncoderScratch kept;
    for (unsigned i = 0; i < 40; ++i) {
        const auto [width, height] = SCREENS[random() % SCREENS.size()];
        // Every fifth screen, from i = 2 on, gets a background that is ink.
        const pc::Screen screen = sample::random_screen(width, height, i, i % 5 == 2);
        const Terminal terminal = TERMINALS[random() % TERMINALS.size()];
        const Placement place = place_picture(terminal, Surface::padded_pixels, {}, width);
        const std::string frame = kitty_frame(screen, place, {1, 0}, kept);
        // Sizes change from round to round, so anything left in the kept scratch by a larger frame
        // would show up here as a difference. The check comes before the skip below, so it covers
        // empty placements too.
        ASSERT_EQ(frame, kitty_frame(screen, place, {1, 0})) << i;
        // An empty placement sends no image, so there is nothing to decode.
        if (place.empty()) continue;
        EXPECT_TRUE(shows_picture(screen, place, frame)) << i;
    }
}

// Repeated rows and pixels compress well: 2x costs a few kilobytes more.
TEST(Kitty, SayingStaysUnderTenKilobytesAt1xAnd2x) {
    // The two terminals are those of the size table above that give scales 1 and 2 for a screen
    // 640 wide.
    const pc::Screen screen = sample::saying_screen(640, 480);
    for (const Terminal terminal : {Terminal{200, 60, 8, 16}, Terminal{240, 67, 8, 16}})
        EXPECT_LT(kitty_frame(screen, place_picture(terminal, Surface::padded_pixels, {}, 640), {1, 2}).size(), 10'000u);
}

TEST(Kitty, ManyColoursSurviveAndNothingFitsOnlyDeletes) {
    pc::Screen screen = sample::black_screen(32, 2);
    // The first line runs through all 16 indices twice and the second stays black, so no palette
    // entry can be dropped from the PNG unnoticed.
    for (int x = 0; x < 32; ++x) screen.pixels[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x % 16);
    pc::summarise_pixels(screen);
    // The id to delete is 0, meaning no earlier image, so the frame holds the transmission alone.
    const Parsed p = parse(kitty_frame(screen, {0, 0, 4, 1, 32, 12, {}, {8, 16}}, {5, 0}));
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.commands.size(), 1u);
    const Image image = decode_png(unbase64(p.commands[0].payload));
    ASSERT_EQ(image.error, "");
    for (int x = 0; x < 32; ++x) EXPECT_EQ(image.pixels[static_cast<std::size_t>(x)], screen.palette[x % 16]) << x;

    // With an empty placement the new id 6 goes unused, but image 5 still has to be removed or it
    // would stay on the terminal.
    const Parsed only_delete = parse(kitty_frame(screen, {}, {6, 5}));
    ASSERT_EQ(only_delete.commands.size(), 1u);
    EXPECT_EQ(only_delete.commands[0].keys.at("a"), "d");
    EXPECT_EQ(only_delete.commands[0].keys.at("i"), "5");
}

}  // namespace
}  // namespace term
