/*
 * Composes a frame of one 800 x 600 sample screen for each pairing of an extreme terminal shape
 * with a way of presenting it, and checks that the frame stays within a fixed size. The shapes are
 * the test parameter, so each is a test with its own name, while the presentations are looped over
 * inside it. Each frame gets a new FrameHistory, so none is composed against the one before.
 */
#include "frame.h"

#include <climits>

#include <gtest/gtest.h>

#include "sample_screen.h"

namespace term {
namespace {

// Whatever a terminal tells of its shape, a frame stays within a few
// megabytes and the picture within the terminal taken within its bounds.
constexpr std::size_t FEW_MEGABYTES = 4 << 20;

struct Told {
    const char* name;
    Terminal terminal;
};

void PrintTo(const Told& told, std::ostream* os) { *os << told.name; }

const Told ABSURD[] = {
    {"largest_believed", {{MAX_COLUMNS, MAX_ROWS}, {MAX_CELL_PIXELS, MAX_CELL_PIXELS}}},
    {"huge_window", {{65535, 65535}, {0, 0}}},
    {"huge_cells", {{80, 24}, {100000, 100000}}},
    {"huge_everything", {{65535, 65535}, {65535, 65535}}},
    {"int_max", {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}}},
    {"negative", {{-1, INT_MIN}, {-8, -16}}},
    {"one_pixel_cells", {{MAX_COLUMNS, MAX_ROWS}, {1, 1}}},
};

Presentation presentation(Protocol protocol, GlyphSet glyphs = GlyphSet::half_blocks, bool through_tmux = false,
                          PixelSize largest_image = {}) {
    Presentation p;
    p.protocol = protocol;
    p.glyphs = glyphs;
    p.through_tmux = through_tmux;
    p.largest_image = largest_image;
    p.depth = ColourDepth::direct;
    return p;
}

// Sixel comes twice: once with `largest_image` left at its default and once with a limit of 100000
// x 100000, so that a huge limit is tried as well as none.
const Presentation PRESENTATIONS[] = {
    presentation(Protocol::sixel),
    presentation(Protocol::sixel, GlyphSet::half_blocks, false, {100000, 100000}),
    presentation(Protocol::kitty),
    presentation(Protocol::kitty, GlyphSet::half_blocks, true),
    presentation(Protocol::blocks, GlyphSet::sextants),
    presentation(Protocol::blocks, GlyphSet::half_blocks),
    presentation(Protocol::text),
};

class AbsurdShape : public testing::TestWithParam<Told> {};

TEST_P(AbsurdShape, GivesABoundedFrame) {
    const pc::Screen screen = sample::saying_screen(800, 600);
    for (const Presentation& presentation : PRESENTATIONS) {
        FrameHistory history;
        const std::string frame = compose_frame(screen, GetParam().terminal, presentation, history);
        RecordProperty("bytes", static_cast<int>(frame.size()));
        // The protocol's number goes into the message because the test's name tells only the
        // terminal shape.
        EXPECT_LE(frame.size(), FEW_MEGABYTES) << static_cast<int>(presentation.protocol);
    }
}

// googletest takes only letters, digits and underscores in these names and wants them unique,
// which binds the `name` of each entry in ABSURD.
INSTANTIATE_TEST_SUITE_P(Terminals, AbsurdShape, testing::ValuesIn(ABSURD),
                         [](const testing::TestParamInfo<Told>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace term
