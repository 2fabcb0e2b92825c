/*
 * Checks text_frame by replaying its bytes on a tiny model terminal and looking at the resulting
 * cells, and checks wrap_line directly. The model accepts only a few controls and returns an error
 * text for others, so tests assert an empty result before they read any cell. Colours are kept as
 * the parameter text of the control that set them, so expectations compare exact sequences rather
 * than colours.
 */
#include "text_frame.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace term {
namespace {

// Just enough of a terminal to replay a text frame: cursor placement, line
// erasure, colours and ASCII text. Each cell keeps its character and the
// attributes it was written with; the background is noted per erased row.
class TextReplay {
public:
    // The 'X' cells and "stale" backgrounds are replaced when a row is erased, so a row the frame
    // forgets to clear fails the comparisons.
    TextReplay(int columns, int rows)
        : columns_(columns), rows_(rows), text_(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), 'X')),
          attributes_(static_cast<std::size_t>(rows) * columns), backgrounds_(static_cast<std::size_t>(rows), "stale") {}

    std::string run(std::string_view in) {
        for (std::size_t at = 0; at < in.size(); ++at) {
            const char c = in[at];
            if (c == '\x1b') {
                if (at + 1 >= in.size() || in[at + 1] != '[') return "escape other than CSI";
                // A control ends at its first byte from '@' to '~': in ESC [ 2 K the parameters
                // are "2" and the final byte is 'K'.
                std::size_t end = at + 2;
                while (end < in.size() && !(in[end] >= '@' && in[end] <= '~')) ++end;
                if (end == in.size()) return "unterminated CSI";
                const std::string error = control(in.substr(at + 2, end - at - 2), in[end]);
                if (!error.empty()) return error;
                at = end;
                continue;
            }
            // Newlines fail here, so a frame has to place its lines with cursor moves. Bytes above
            // '~' fail whether char is signed or not.
            if (c < ' ' || c > '~') return "not printable ASCII";
            // There is no wrapping: one character past the last column is an error.
            if (column_ >= columns_ || row_ >= rows_) return "text outside the terminal";
            text_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = c;
            // Stored per cell, so a later reset does not change what is already written.
            attributes_[static_cast<std::size_t>(row_ * columns_ + column_)] = foreground_;
            ++column_;
        }
        return "";
    }

    const std::string& row(int r) const { return text_[static_cast<std::size_t>(r)]; }
    const std::string& attributes(int column, int row) const { return attributes_[static_cast<std::size_t>(row * columns_ + column)]; }
    const std::string& background(int row) const { return backgrounds_[static_cast<std::size_t>(row)]; }

private:
    std::string control(std::string_view params, char final) {
        if (final == 'H') {
            const std::size_t semicolon = params.find(';');
            // The control counts from 1: "2;7" gives row 1, column 6.
            row_ = std::stoi(std::string(params.substr(0, semicolon))) - 1;
            column_ = std::stoi(std::string(params.substr(semicolon + 1))) - 1;
        } else if (final == 'K' && params == "2") {
            text_[static_cast<std::size_t>(row_)].assign(static_cast<std::size_t>(columns_), ' ');
            // The row takes the background in force now, so a frame must choose it before erasing.
            backgrounds_[static_cast<std::size_t>(row_)] = background_;
        } else if (final == 'm') {
            // A reset carries the background with it: "0;48;5;16" keeps "48;5;16", and a plain "0"
            // keeps nothing. Anything else replaces the text attributes whole, so bold and colour
            // must come in one control, as in "1;36".
            if (params.starts_with("0")) {
                foreground_.clear();
                background_ = params.size() > 1 ? std::string(params.substr(2)) : "";
            } else {
                foreground_ = params;
            }
        } else {
            return "unexpected control " + std::string(params) + final;
        }
        return "";
    }

    int columns_, rows_;
    std::vector<std::string> text_;
    std::vector<std::string> attributes_;
    std::vector<std::string> backgrounds_;
    int column_ = 0, row_ = 0;
    std::string foreground_, background_;
};

// A screen with the saying's lines in palette entry 1, light cyan.
pc::Screen saying(std::vector<std::string> lines, pc::Rgb colour = {0x55, 0xFF, 0xFF}) {
    // Only texts is filled and no pixels are drawn, so the frame has to come from the text
    // records.
    pc::Screen screen;
    screen.graphics = true;
    screen.width = 640;
    screen.height = 480;
    screen.palette[1] = colour;
    int baseline = 100;
    for (std::string& line : lines) screen.texts.push_back({20, baseline += 60, 31, 1, std::move(line)});
    return screen;
}

struct Layout {
    Terminal terminal;
    std::vector<std::string> lines;
    int top;                            // the first row with text
    std::vector<std::string> expected;  // the rows from `top`, as shown
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.terminal.size.columns << "x" << l.terminal.size.rows; }

class TextLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(TextLayout, LinesCentredInTheCellsAndNothingElse) {
    const Layout& l = GetParam();
    TextReplay replay(l.terminal.size.columns, l.terminal.size.rows);
    ASSERT_EQ(replay.run(text_frame(saying(l.lines), l.terminal, ColourDepth::xterm256)), "");
    for (int r = 0; r < l.terminal.size.rows; ++r) {
        const int line = r - l.top;
        const bool has_text = line >= 0 && line < static_cast<int>(l.expected.size());
        const std::string& text = has_text ? l.expected[static_cast<std::size_t>(line)] : "";
        std::string row(static_cast<std::size_t>(l.terminal.size.columns), ' ');
        // An odd spare column goes to the right: 22 characters in 81 columns start at (81 - 22) /
        // 2 = 29. An empty text replaces nothing, so rows without text must be blank.
        row.replace(static_cast<std::size_t>((l.terminal.size.columns - static_cast<int>(text.size())) / 2), text.size(), text);
        EXPECT_EQ(replay.row(r), row) << "row " << r;
        EXPECT_EQ(replay.background(r), "48;5;16") << "row " << r << " erased in black";
    }
}

// Rows are centred likewise: 2 lines in 24 rows start at row 11, 4 pieces in 8 rows at row 2. The
// last layout has no text, yet its rows must still be erased.
INSTANTIATE_TEST_SUITE_P(Terminals, TextLayout, ::testing::Values(
    Layout{{80, 24, 8, 16}, {"IF ANYTHING CAN GO WRONG,", "IT WILL."}, 11, {"IF ANYTHING CAN GO WRONG,", "IT WILL."}},
    Layout{{81, 25, 8, 16}, {"SAVE THE INSTRUCTIONS.", "LOSE THE INSTRUCTIONS.", "NEED THE INSTRUCTIONS."}, 11,
           {"SAVE THE INSTRUCTIONS.", "LOSE THE INSTRUCTIONS.", "NEED THE INSTRUCTIONS."}},
    // Narrower than a line: broken at its spaces, each piece centred.
    Layout{{12, 8, 8, 16}, {"IF ANYTHING CAN GO WRONG,", "IT WILL."}, 2, {"IF ANYTHING", "CAN GO", "WRONG,", "IT WILL."}},
    // More lines than rows: the first ones.
    Layout{{6, 2, 8, 16}, {"ONE TWO THREE"}, 0, {"ONE", "TWO"}},
    Layout{{80, 24, 8, 16}, {}, 0, {}}));

TEST(TextFrame, EachLineInItsColourAsTheDepthShowsIt) {
    struct Case {
        ColourDepth depth;
        pc::Rgb colour;
        std::string attributes;  // of the text
        std::string background;  // of the erased rows
    };
    // In xterm's colour cube, 0x55 is nearest level 1 and 0xFF is level 5, so light cyan is 16 +
    // 36 * 1 + 6 * 5 + 5 = 87; 16 is the cube's black. In ansi16, 22 turns bold off for the darker
    // cyan.
    const Case cases[] = {
        {ColourDepth::direct, {0x55, 0xFF, 0xFF}, "38;2;85;255;255", "48;2;0;0;0"},
        {ColourDepth::xterm256, {0x55, 0xFF, 0xFF}, "38;5;87", "48;5;16"},
        {ColourDepth::ansi16, {0x55, 0xFF, 0xFF}, "1;36", "40"},  // bright: bold
        {ColourDepth::ansi16, {0x00, 0xAA, 0xAA}, "22;36", "40"},
        {ColourDepth::monochrome, {0x55, 0xFF, 0xFF}, "", ""},     // the terminal's own colours
    };
    for (const Case& c : cases) {
        TextReplay replay(20, 3);
        ASSERT_EQ(replay.run(text_frame(saying({"IT WILL."}, c.colour), {20, 3, 8, 16}, c.depth)), "");
        ASSERT_EQ(replay.row(1), "      IT WILL.      ");
        // Column 6 holds the first letter: (20 - 8) / 2.
        EXPECT_EQ(replay.attributes(6, 1), c.attributes) << static_cast<int>(c.depth);
        EXPECT_EQ(replay.background(0), c.background) << static_cast<int>(c.depth);
    }
}

TEST(TextFrame, EndsWithTheAttributesReset) {
    const std::string frame = text_frame(saying({"IT WILL."}), {20, 3, 8, 16}, ColourDepth::direct);
    // Looked for in the raw bytes, as the replay's cells keep no trace of a final reset.
    EXPECT_TRUE(std::string_view(frame).ends_with("\x1b[0m"));
}

TEST(WrapLine, BreaksAtSpacesCutsLongWordsAndShowsOnlyPrintableAscii) {
    struct Case {
        std::string_view line;
        int width;
        std::vector<std::string> pieces;
    };
    // Spaces at a break or at either end are dropped, but a run of them inside a piece stays. "IF
    // ANYTHING" has 11 characters, so width 10 splits it. Each unprintable byte becomes one '?',
    // and a width of 0 gives no pieces.
    const Case cases[] = {
        {"IF ANYTHING CAN GO WRONG,", 80, {"IF ANYTHING CAN GO WRONG,"}},
        {"IF ANYTHING CAN GO WRONG,", 10, {"IF", "ANYTHING", "CAN GO", "WRONG,"}},
        {"IF ANYTHING CAN GO WRONG,", 11, {"IF ANYTHING", "CAN GO", "WRONG,"}},
        {"INSTRUCTIONS.", 5, {"INSTR", "UCTIO", "NS."}},
        {"  IT  WILL.  ", 20, {"IT  WILL."}},
        {"IT  WILL.", 3, {"IT", "WIL", "L."}},
        {"CAF\x82 \x01", 20, {"CAF? ?"}},
        {"", 20, {}},
        {"   ", 20, {}},
        {"IT WILL.", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_line(c.line, c.width), c.pieces) << c.line << " in " << c.width;
}

}  // namespace
}  // namespace term
