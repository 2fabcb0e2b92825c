/*
 * Draws screens as block and braille characters with blocks_frame and judges the result by playing
 * the returned bytes on a small model of a terminal. Replay turns escape sequences and text back
 * into cells, and masks_of turns a character back into its sub-cell bits, which are then compared
 * with a picture from cover_sub_cells. Colours are compared as SGR parameter text. Further tests
 * look at the frame as bytes: how often it sets a colour, how long it is, and whether scratch
 * memory kept between frames changes it.
 */
#include "blocks.h"

#include <map>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ink_check.h"
#include "coverage.h"
#include "legibility.h"
#include "picture.h"
#include "sample_screen.h"

namespace term {
namespace {

// A colour as the frame asked for it: "" is the terminal's default,
// otherwise the SGR parameters that set it ("38;5;87", "96", ...).
struct Cell {
    char32_t glyph = U'X';  // left over from before the frame
    // "stale" is no SGR parameter, so an untouched cell cannot pass for a coloured one, nor for
    // the default, which is the empty string.
    std::string foreground = "stale", background = "stale";
};

// Just enough of a terminal to replay a frame: cursor placement, forward
// moves, line erasure, colours and UTF-8 text.
class Replay {
public:
    Replay(int columns, int rows)
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows) {}

    // Returns an empty string on success, or a description of the first thing the model does not
    // accept. Cells, cursor and colours are not reset, so a second call would continue from the
    // state the first one left.
    std::string run(std::string_view in) {
        for (std::size_t at = 0; at < in.size();) {
            if (in[at] == '\x1b') {
                if (at + 1 >= in.size() || in[at + 1] != '[') return "escape other than CSI";
                // The scan passes over the parameters to the final byte, which lies between @ and
                // ~. In ESC [ 38;5;87 m the parameters are 38;5;87 and the final byte is m.
                std::size_t end = at + 2;
                while (end < in.size() && !(in[end] >= '@' && in[end] <= '~')) ++end;
                if (end == in.size()) return "unterminated CSI";
                const std::string error = control(in.substr(at + 2, end - at - 2), in[end]);
                if (!error.empty()) return error;
                at = end + 1;
                continue;
            }
            // The cast keeps a byte above 0x7F from becoming a negative number where char is
            // signed.
            char32_t code = static_cast<unsigned char>(in[at]);
            int extra = code < 0x80 ? 0 : code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
            // Strips the length marker from the lead byte. E2 has two bytes to follow, so 0x3F >>
            // 2 = 0x0F leaves 2; adding six bits each from 96 and 88 gives 0x2588, the full block.
            code &= extra == 0 ? 0x7F : 0x3F >> extra;
            for (++at; extra > 0; --extra, ++at) code = code << 6 | (static_cast<unsigned char>(in[at]) & 0x3F);
            // The model does not wrap. After the last column is written the cursor stands one past
            // it, which is allowed until more text arrives without a move.
            if (column_ >= columns_ || row_ >= rows_) return "text outside the terminal";
            cells_[index(column_++, row_)] = {code, foreground_, background_};
        }
        return "";
    }

    const Cell& at(int column, int row) const { return cells_[index(column, row)]; }

private:
    std::size_t index(int column, int row) const { return static_cast<std::size_t>(row) * columns_ + column; }

    // The list starts with one zero, so n[0] exists even for empty parameters, and an omitted
    // number reads as 0. "38;5;87" gives 38, 5, 87. Only digits and semicolons are expected.
    static std::vector<int> numbers(std::string_view params) {
        std::vector<int> out{0};
        for (const char c : params) {
            if (c == ';') out.push_back(0);
            else out.back() = out.back() * 10 + (c - '0');
        }
        return out;
    }

    std::string control(std::string_view params, char final) {
        const std::vector<int> n = numbers(params);
        if (final == 'H') {
            // Positions count from 1 on the wire and from 0 here, and a missing or zero number
            // means 1: 3;5 becomes row 2, column 4.
            row_ = std::max(n[0], 1) - 1;
            column_ = (n.size() > 1 ? std::max(n[1], 1) : 1) - 1;
        } else if (final == 'C') {
            // Cells passed over keep what they held, so a frame may skip only cells it has already
            // erased; otherwise they still show the X.
            column_ += std::max(n[0], 1);
        } else if (final == 'K' && n[0] == 2) {
            // Erasing fills the whole row with spaces in the current background and leaves the
            // cursor where it was. The background must therefore be set before the erase.
            for (int c = 0; c < columns_; ++c) cells_[index(c, row_)] = {U' ', "", background_};
        } else if (final == 'm') {
            sgr(params, n);
        } else {
            // Anything else fails the test, so a frame that uses a new control needs it added here
            // first.
            return "unexpected control " + std::string(params) + final;
        }
        return "";
    }

    // Handles a reset, one colour, or a reset followed by one colour. The parameter text is kept
    // as it came, which lets tests compare it directly with strings such as "38;5;87".
    void sgr(std::string_view params, const std::vector<int>& n) {
        if (n[0] == 0) {
            foreground_ = background_ = "";
            if (params.size() <= 1) return;
            // Drops the "0;" so that "0;38;5;87" first clears both colours and then sets the
            // foreground to "38;5;87".
            params.remove_prefix(2);
        }
        // The first digit decides: "40" and "48;5;16" are backgrounds, "96" and "38;5;87"
        // foregrounds. The whole text goes to one side, so a single sequence must not set both
        // colours.
        if (params.starts_with('4')) background_ = params;
        else foreground_ = params;
    }

    int columns_, rows_;
    // Stored row by row, so a cell lies at row * columns_ + column.
    std::vector<Cell> cells_;
    int column_ = 0, row_ = 0;
    std::string foreground_ = "", background_ = "";
};

// Which sub-pixels each character shows, from the character back to its bits.
std::map<char32_t, unsigned> masks_of(GlyphSet set) {
    // Tries each of the 2^n masks of a set with n sub-cells and records the character it draws.
    // Reading backwards works only while different masks give different characters; a shared one
    // would keep just the last mask.
    std::map<char32_t, unsigned> out;
    for (unsigned mask = 0; mask < (1u << cell_shape(set).count()); ++mask) out[glyph(set, mask)] = mask;
    return out;
}

struct Style {
    GlyphSet glyphs;
    ColourDepth depth;
    Terminal terminal;
};

// The test library finds this function through the namespace of Style, so it must stay in the same
// one. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const Style& s, std::ostream* os) {
    *os << "set " << static_cast<int>(s.glyphs) << " depth " << static_cast<int>(s.depth) << " on "
        << s.terminal.size.columns << "x" << s.terminal.size.rows;
}

class BlockFrames : public ::testing::TestWithParam<Style> {};

TEST_P(BlockFrames, EveryCellShowsTheCoveredSubCellsAndNothingElse) {
    const Style& s = GetParam();
    const pc::Screen screen = sample::saying_screen(640, 480);
    const Placement place = place_picture(s.terminal, Surface::cells);
    Replay term(s.terminal.size.columns, s.terminal.size.rows);
    ASSERT_EQ(term.run(blocks_frame(screen, s.terminal, place, s.glyphs, s.depth)), "");

    const CellShape shape = cell_shape(s.glyphs);
    // One pixel per sub-cell, not per screen pixel: 80 cells across with two sub-columns each make
    // a picture 160 wide.
    const Picture expected = cover_sub_cells(screen, place.cells.columns * shape.columns, place.cells.rows * shape.rows);
    const std::map<char32_t, unsigned> masks = masks_of(s.glyphs);
    std::vector<bool> lit(expected.pixels.size());
    // Bit i of the mask is sub-cell i, counted along the rows from the top left. With two
    // sub-columns, bit 3 is column 1 of row 1. Positions are taken relative to the placement, so
    // this may be called only for cells inside it.
    auto light = [&](int column, int row, unsigned mask) {
        for (int i = 0; i < shape.count(); ++i) {
            const int x = (column - place.column) * shape.columns + i % shape.columns;
            const int y = (row - place.row) * shape.rows + i / shape.columns;
            lit[static_cast<std::size_t>(y) * expected.width + x] = mask & (1u << i);
        }
    };
    for (int row = 0; row < s.terminal.size.rows; ++row)
        for (int column = 0; column < s.terminal.size.columns; ++column) {
            const Cell& cell = term.at(column, row);
            // A cell the frame never touched still holds X, which belongs to no mask, so gaps in
            // the drawing are caught here.
            ASSERT_TRUE(masks.contains(cell.glyph)) << "cell " << column << "," << row << " not drawn";
            const unsigned mask = masks.at(cell.glyph);
            const bool inside = column >= place.column && column < place.column + place.cells.columns &&
                                row >= place.row && row < place.row + place.cells.rows;
            // Cells around the picture must have been drawn too, but as blanks.
            ASSERT_TRUE(inside || mask == 0) << column << "," << row;
            if (inside) light(column, row, mask);
        }
    // Checks both directions at once: a covered sub-cell left dark fails, and so does an uncovered
    // one that is lit.
    for (std::size_t i = 0; i < lit.size(); ++i) ASSERT_EQ(lit[i], expected.pixels[i] != 0) << "sub-pixel " << i;
    // No ink where the screen has none, and no stroke lost: each may move to
    // the next sub-cell, where more of it lies.
    EXPECT_TRUE(sample::ink_matches(screen, expected.width, expected.height, [&](int x, int y) {
        return lit[static_cast<std::size_t>(y) * expected.width + x];
    }, 1));
}

constexpr Terminal WIDE{200, 60, 8, 16};
constexpr Terminal SMALL{80, 24, 8, 16};
constexpr Terminal ODD{57, 31, 0, 0};

// The four glyph sets and the four depths each appear at least once, but not in every combination.
INSTANTIATE_TEST_SUITE_P(Styles, BlockFrames, ::testing::Values(
    Style{GlyphSet::half_blocks, ColourDepth::direct, SMALL}, Style{GlyphSet::quadrants, ColourDepth::xterm256, WIDE},
    Style{GlyphSet::sextants, ColourDepth::ansi16, WIDE}, Style{GlyphSet::sextants, ColourDepth::direct, SMALL},
    Style{GlyphSet::braille, ColourDepth::monochrome, WIDE}, Style{GlyphSet::braille, ColourDepth::xterm256, ODD},
    Style{GlyphSet::quadrants, ColourDepth::monochrome, ODD}));

// Colours are written as Replay stores them, without the ESC [ in front and the m behind. An empty
// string means that the terminal's default stays in use.
struct DepthCase {
    ColourDepth depth;
    std::string background;
    std::array<std::string, 3> foreground;  // for red (too dark: lifted), light cyan, yellow
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << "depth " << static_cast<int>(c.depth); }

class BlockColours : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BlockColours, EachDepthNamesItsNearestLegibleColours) {
    const DepthCase& c = GetParam();
    pc::Screen screen = sample::black_screen(64, 48);
    const std::array<std::uint8_t, 3> indices{4, 11, 14};
    // The lines lie at y = 8, 24 and 40, the middle of three bands 16 pixels high. On a terminal
    // of three rows each band is one row, so the row number below also selects the expected
    // colour.
    for (int band = 0; band < 3; ++band) sample::draw_line(screen, 0, band * 16 + 8, 63, band * 16 + 8, indices[band]);
    const Terminal terminal{8, 3, 8, 16};
    const Placement place = place_picture(terminal, Surface::cells);
    Replay term(terminal.size.columns, terminal.size.rows);
    ASSERT_EQ(term.run(blocks_frame(screen, terminal, place, GlyphSet::sextants, c.depth)), "");
    for (int row = 0; row < terminal.size.rows; ++row)
        for (int column = 0; column < terminal.size.columns; ++column) {
            const Cell& cell = term.at(column, row);
            // The background is compared before blank cells are skipped, because it shows in them
            // too. Their foreground is invisible and may be anything.
            EXPECT_EQ(cell.background, c.background);
            if (cell.glyph == U' ') continue;
            EXPECT_EQ(cell.foreground, c.foreground[static_cast<std::size_t>(row)]) << row;
        }
}

// Read downwards, a column follows one colour through the depths: light cyan is 85;255;255 in
// direct colour, 87 of the 256 colours, 96 of the 16, and nothing in monochrome.
INSTANTIATE_TEST_SUITE_P(Depths, BlockColours, ::testing::Values(
    DepthCase{ColourDepth::direct, "48;2;0;0;0", {"38;2;183;0;0", "38;2;85;255;255", "38;2;255;255;85"}},
    DepthCase{ColourDepth::xterm256, "48;5;16", {"38;5;160", "38;5;87", "38;5;227"}},
    DepthCase{ColourDepth::ansi16, "40", {"91", "96", "93"}},
    DepthCase{ColourDepth::monochrome, "", {"", "", ""}}));

TEST(Blocks, ColourIsSetOnlyWhenItChanges) {
    pc::Screen screen = sample::black_screen(64, 48);
    // Twelve lines in a single colour with black between them: neither the gaps nor the start of a
    // new row is a reason to set the foreground again.
    for (int y = 0; y < 48; y += 4) sample::draw_line(screen, 0, y, 63, y, 1);
    const std::string frame = blocks_frame(screen, {8, 6, 8, 16}, {0, 0, 8, 6, 64, 96, {}, {8, 16}}, GlyphSet::half_blocks,
                                           ColourDepth::direct);
    std::size_t count = 0;
    // Only foregrounds are counted, since a background in direct colour starts with 48;2; instead.
    // Each search resumes one byte further on, so no match is found twice.
    for (std::size_t at = frame.find("38;2;"); at != std::string::npos; at = frame.find("38;2;", at + 1)) ++count;
    EXPECT_EQ(count, 1u);
}

TEST(Blocks, NoPlacementStillErasesEveryRow) {
    // The placement is empty, so no picture is drawn. Since the replayed cells start as X, finding
    // spaces everywhere proves that each row was erased.
    Replay term(4, 3);
    ASSERT_EQ(term.run(blocks_frame(sample::saying_screen(640, 480), {4, 3, 8, 16}, {}, GlyphSet::braille,
                                    ColourDepth::ansi16)), "");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_EQ(term.at(column, row).glyph, U' ');
}

// The host keeps the encoders' memory from frame to frame, through resizes
// and new screens: each frame is the one a fresh start gives.
TEST(Blocks, MemoryKeptFromEarlierFramesChangesNoFrame) {
    struct Step {
        pc::Screen screen;
        Terminal terminal;
        GlyphSet glyphs;
    };
    // The order matters, because each step inherits the memory of those before it. The terminal
    // shrinks, grows and shrinks again, the glyph set changes, and some steps change only the
    // screen, where leftovers from the last picture would be easiest to miss.
    const std::vector<Step> steps{
        {sample::saying_screen(640, 480), {200, 60, 8, 16}, GlyphSet::braille},
        {sample::random_screen(640, 480, 5), {200, 60, 8, 16}, GlyphSet::braille},
        {sample::saying_screen(640, 480), {80, 24, 8, 16}, GlyphSet::sextants},
        {sample::random_screen(800, 600, 9), {400, 120, 8, 16}, GlyphSet::quadrants},
        {sample::black_screen(640, 480), {400, 120, 8, 16}, GlyphSet::quadrants},
        {sample::random_screen(320, 200, 2, true), {123, 45, 8, 16}, GlyphSet::half_blocks},
        {sample::saying_screen(640, 480), {123, 45, 8, 16}, GlyphSet::half_blocks},
    };
    // Declared outside the loop so that it lives through all the steps; inside, each frame would
    // start fresh and the test would compare nothing.
    EncoderScratch scratch;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        const Placement place = place_picture(s.terminal, Surface::cells);
        EXPECT_EQ(blocks_frame(s.screen, s.terminal, place, s.glyphs, ColourDepth::direct, scratch),
                  blocks_frame(s.screen, s.terminal, place, s.glyphs, ColourDepth::direct));
    }
}

// Stripes of three colours a few pixels wide, crossing: cells of mixed ink.
pc::Screen striped_screen(int width, int height) {
    pc::Screen screen = sample::black_screen(width, height);
    // Pixels where x + y is a multiple of 3 stay black; the others take index 1, 6 or 11. At x =
    // 2, y = 0 the stripe number is 1, which gives 1 + 1 * 5 = 6.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + y) % 3 != 0) screen.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(1 + (x / 2 + y / 3) % 3 * 5);
    // Comes after the loop because the pixels were written directly into the screen, and a summary
    // made earlier would not cover them.
    pc::summarise_pixels(screen);
    return screen;
}

// Over many colours, a lit cell shows the colour most of its lit sub-cells
// show, the first of them to lead on a tie.
TEST(Blocks, ACellShowsTheColourOfMostOfItsLitSubCells) {
    for (const unsigned seed : {0u, 1u, 4u, 8u, 13u})
        for (const GlyphSet set : {GlyphSet::half_blocks, GlyphSet::quadrants, GlyphSet::sextants, GlyphSet::braille})
            for (const Terminal terminal : {Terminal{200, 60, 8, 16}, Terminal{57, 31, 0, 0}}) {
                SCOPED_TRACE(std::to_string(seed) + " set " + std::to_string(static_cast<int>(set)) + " on " +
                             std::to_string(terminal.size.columns));
                // Seed 0 is not used for random pixels; it selects the striped screen.
                const pc::Screen screen = seed == 0 ? striped_screen(640, 480) : sample::random_screen(640, 480, seed);
                const Placement place = place_picture(terminal, Surface::cells);
                Replay term(terminal.size.columns, terminal.size.rows);
                ASSERT_EQ(term.run(blocks_frame(screen, terminal, place, set, ColourDepth::direct)), "");
                const CellShape shape = cell_shape(set);
                const Picture sub = cover_sub_cells(screen, place.cells.columns * shape.columns, place.cells.rows * shape.rows);
                // The expected colour is worked out with a floor that depends on the glyph set. It
                // must match the one used for drawing, or colours lifted to that floor would
                // differ.
                const double floor = set == GlyphSet::braille ? THIN_FLOOR : SOLID_FLOOR;
                for (int row = 0; row < place.cells.rows; ++row)
                    for (int column = 0; column < place.cells.columns; ++column) {
                        // One counter for each of the 16 colour indices, started afresh for every
                        // cell.
                        std::array<int, 16> count{};
                        int best = 0, colour = -1;
                        for (int i = 0; i < shape.count(); ++i) {
                            const int index = sub.at(column * shape.columns + i % shape.columns, row * shape.rows + i / shape.columns);
                            // Strictly greater, so a tie keeps the colour that reached the count
                            // first. For sub-cells 1, 2, 2, 1 colour 2 reaches two before colour 1
                            // does, and it wins.
                            if (index != 0 && ++count[static_cast<std::size_t>(index)] > best) {
                                best = count[static_cast<std::size_t>(index)];
                                colour = index;
                            }
                        }
                        // With no lit sub-cell there is no visible foreground to compare.
                        if (colour < 0) continue;
                        const std::string sgr = foreground(screen.palette[static_cast<std::size_t>(colour)], ColourDepth::direct,
                                                           BrightAs::bright_colour, floor);
                        // The text from foreground is a whole escape sequence; cutting two
                        // characters in front and one behind leaves the parameters that Replay
                        // stores. An 18-character sequence for 38;2;85;255;255 leaves those 15.
                        ASSERT_EQ(term.at(place.column + column, place.row + row).foreground, sgr.substr(2, sgr.size() - 3))
                            << column << "," << row;
                    }
            }
}

class BlockSizes : public ::testing::TestWithParam<GlyphSet> {};

TEST_P(BlockSizes, SayingOnWideTerminalStaysUnderFortyKilobytes) {
    // WIDE has 200 * 60 = 12,000 cells, so the limit allows little more than three bytes a cell. A
    // block or braille character alone takes at least three in UTF-8, so a frame that drew all the
    // cells and set a colour for each would not fit.
    const pc::Screen screen = sample::saying_screen(640, 480);
    for (const ColourDepth depth : {ColourDepth::direct, ColourDepth::xterm256, ColourDepth::ansi16,
                                    ColourDepth::monochrome})
        EXPECT_LT(blocks_frame(screen, WIDE, place_picture(WIDE, Surface::cells), GetParam(), depth).size(), 40'000u);
}

INSTANTIATE_TEST_SUITE_P(Sets, BlockSizes, ::testing::Values(GlyphSet::half_blocks, GlyphSet::quadrants,
                                                              GlyphSet::sextants, GlyphSet::braille));

}  // namespace
}  // namespace term
