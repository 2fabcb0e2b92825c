/*
 * Checks two properties of the text compose_frame returns: its length on the largest terminals,
 * for each way of presenting the picture, and how many lines it erases before a pixel image. The
 * frame depends on a FrameHistory, which the caller updates between frames, so the tests start a
 * new one wherever a first frame is wanted.
 */
#include "frame.h"

#include <gtest/gtest.h>

#include "sample_screen.h"

namespace term {
namespace {

// At the largest shapes believed a frame stays within a few megabytes.
constexpr std::size_t FEW_MEGABYTES = 4 << 20;

struct Shape {
    const char* name;
    Terminal terminal;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

const Shape LARGEST[] = {
    {"largest_cells", {{MAX_COLUMNS, MAX_ROWS}, {MAX_CELL_PIXELS, MAX_CELL_PIXELS}}},
    {"smallest_cells", {{MAX_COLUMNS, MAX_ROWS}, {MIN_CELL_PIXELS, MIN_CELL_PIXELS}}},
    {"unknown_cells", {{MAX_COLUMNS, MAX_ROWS}, {0, 0}}},
};

// Direct colour is set for every presentation; the erase test searches for a background written in
// that form, 48;2 and three channels.
Presentation presentation(Protocol protocol, GlyphSet glyphs = GlyphSet::half_blocks, PixelSize largest_image = {}) {
    Presentation p;
    p.protocol = protocol;
    p.glyphs = glyphs;
    p.largest_image = largest_image;
    p.depth = ColourDepth::direct;
    return p;
}

const Presentation PRESENTATIONS[] = {
    presentation(Protocol::sixel),
    presentation(Protocol::sixel, GlyphSet::half_blocks, {100000, 100000}),
    presentation(Protocol::kitty),
    presentation(Protocol::blocks, GlyphSet::sextants),
    presentation(Protocol::blocks, GlyphSet::half_blocks),
    presentation(Protocol::text),
};

class LargestShape : public testing::TestWithParam<Shape> {};

TEST_P(LargestShape, GivesABoundedFrame) {
    const pc::Screen screen = sample::saying_screen(800, 600);
    for (const Presentation& presentation : PRESENTATIONS) {
        // A new history for each presentation makes every frame a first one, so no earlier frame
        // can shorten the one measured.
        FrameHistory history;
        const std::string frame = compose_frame(screen, GetParam().terminal, presentation, history);
        RecordProperty("bytes", static_cast<int>(frame.size()));
        EXPECT_LE(frame.size(), FEW_MEGABYTES) << static_cast<int>(presentation.protocol);
    }
}

// GoogleTest uses these names as parts of test names, where spaces are not allowed, hence the
// underscores in LARGEST.
INSTANTIATE_TEST_SUITE_P(Terminals, LargestShape, testing::ValuesIn(LARGEST),
                         [](const testing::TestParamInfo<Shape>& test) { return std::string(test.param.name); });

std::size_t erased_lines(const std::string& frame) {
    std::size_t count = 0;
    for (std::size_t at = frame.find("\x1b[2K"); at != std::string::npos; at = frame.find("\x1b[2K", at + 1)) ++count;
    return count;
}

// A pixel frame covers the last by itself: the whole terminal is erased in
// black only on a shape not drawn on yet, as the caller notes it.
TEST(PixelFrames, EraseTheTerminalOncePerShape) {
    const pc::Screen screen = sample::saying_screen(640, 480);
    const Terminal first{{100, 40}, {8, 16}}, resized{{80, 24}, {8, 16}};
    for (const Protocol protocol : {Protocol::sixel, Protocol::kitty}) {
        FrameHistory history;
        EXPECT_EQ(erased_lines(compose_frame(screen, first, presentation(protocol), history)), 40u);
        // compose_frame leaves this note to its caller. Without it the next frame would count as
        // the first on this shape and erase its 40 lines again.
        history.drawn_on = first;
        const std::string again = compose_frame(screen, first, presentation(protocol), history);
        EXPECT_EQ(erased_lines(again), 0u);
        EXPECT_NE(again.find("\x1b[0;48;2;0;0;0m\x1b["), std::string::npos) << "the image sent on black cells";
        // The history still names the 100 x 40 shape, so the 80 x 24 terminal counts as new and
        // each of its 24 lines is erased.
        EXPECT_EQ(erased_lines(compose_frame(screen, resized, presentation(protocol), history)), 24u);
    }
}

}  // namespace
}  // namespace term
