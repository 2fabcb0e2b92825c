// The host's decisions about a terminal, from what it says about itself.
#include <climits>

#include <gtest/gtest.h>

#include "adapter_choice.h"
#include "multiplexer.h"
#include "presentation_choice.h"
#include "terminal_shape.h"

namespace host {
namespace {

using term::Presentation;
using term::Protocol;

// Facts not set here keep their defaults. Tests that expect blocks depend on utf8 being on by
// default, since the same terminal without it gets text.
TerminalFacts facts_of(const char* term, const char* colorterm = "", bool tmux = false) {
    TerminalFacts facts;
    facts.term = term;
    facts.colorterm = colorterm;
    facts.tmux = tmux;
    return facts;
}

struct Environment {
    const char* term;
    const char* colorterm;
    pc::AdapterKind adapter;
};

// The name must speak for colour: an unknown one gets the Hercules card, and a mono ending such as
// linux-m overrides a base name that would get the VGA. A COLORTERM that is set outweighs the
// name, whatever it says, so even vt100 with "yes" gets the VGA.
TEST(AdapterChoice, ColourTerminalsGetTheVgaAndTheRestTheHerculesCard) {
    const Environment cases[] = {
        {"", "", pc::AdapterKind::hercules},
        {"dumb", "", pc::AdapterKind::hercules},
        {"vt100", "", pc::AdapterKind::hercules},
        {"vt220", "", pc::AdapterKind::hercules},
        {"xterm-mono", "", pc::AdapterKind::hercules},
        {"linux-m", "", pc::AdapterKind::hercules},
        {"some-unknown-terminal", "", pc::AdapterKind::hercules},
        {"xterm", "", pc::AdapterKind::vga},
        {"xterm-256color", "", pc::AdapterKind::vga},
        {"tmux-256color", "", pc::AdapterKind::vga},
        {"screen", "", pc::AdapterKind::vga},
        {"linux", "", pc::AdapterKind::vga},
        {"xterm-kitty", "", pc::AdapterKind::vga},
        {"st-256color", "", pc::AdapterKind::vga},
        {"someterm-direct", "", pc::AdapterKind::vga},
        {"dumb", "truecolor", pc::AdapterKind::vga},
        {"vt100", "yes", pc::AdapterKind::vga},
    };
    for (const Environment& c : cases)
        EXPECT_EQ(adapter_for(facts_of(c.term, c.colorterm)), c.adapter) << "TERM=" << c.term << " COLORTERM=" << c.colorterm;
}

// What a terminal answered about itself; sizes and limits stay at their defaults, which stand for
// not told.
term::TerminalCaps caps(bool kitty, bool sixel, const char* name = "") {
    term::TerminalCaps c;
    c.kitty_graphics = kitty;
    c.sixel = sixel;
    c.name = name;
    return c;
}

struct ProtocolCase {
    const char* what;
    bool tmux;
    // Holds the answers of the terminal directly attached, then those of the terminal outside
    // tmux, then whether that outer one answered at all.
    DetectedTerminal detected;
    Protocol protocol;
};

// Kitty graphics win over sixel, and blocks remain when neither is answered. Inside tmux only
// sixel that tmux itself reports counts; what the outer terminal can draw does not. The last row
// has no TMUX set, yet the name in the answer is enough to turn kitty graphics down.
TEST(PresentationChoice, TheBestProtocolTheTerminalAnsweredFor) {
    const ProtocolCase cases[] = {
        {"kitty graphics", false, {caps(true, false), {}, false}, Protocol::kitty},
        {"kitty graphics before sixel", false, {caps(true, true), {}, false}, Protocol::kitty},
        {"sixel", false, {caps(false, true), {}, false}, Protocol::sixel},
        {"neither", false, {caps(false, false), {}, false}, Protocol::blocks},
        {"tmux drawing sixel itself", true, {caps(false, true, "tmux 3.4"), {}, false}, Protocol::sixel},
        {"sixel outside tmux", true, {caps(false, false, "tmux 3.3a"), caps(false, true), true}, Protocol::blocks},
        {"kitty outside tmux", true, {caps(false, false, "tmux 3.3a"), caps(true, false), true}, Protocol::blocks},
        {"no passthrough", true, {caps(false, false, "tmux 3.3a"), {}, false}, Protocol::blocks},
        {"tmux known by its name, kitty answering through it", false, {caps(true, false, "tmux 3.3a"), {}, false}, Protocol::blocks},
    };
    for (const ProtocolCase& c : cases) {
        const Presentation p = choose_presentation(c.detected, facts_of("xterm-256color", "", c.tmux), pc::AdapterKind::vga);
        EXPECT_EQ(p.protocol, c.protocol) << c.what;
    }
}

// Both the inner and the outer terminal claim kitty graphics and sixel here, and the screen flag
// still has to win over all four claims.
TEST(PresentationChoice, NoPixelsInsideScreenWhateverTheAnswers) {
    TerminalFacts facts = facts_of("screen.xterm-256color", "", true);
    facts.screen = true;
    const Presentation p = choose_presentation({caps(true, true, "tmux 3.3a"), caps(true, true), true}, facts, pc::AdapterKind::vga);
    EXPECT_EQ(p.protocol, Protocol::blocks);
}

struct MultiplexerCase {
    const char* term;
    // sty becomes the screen flag of the facts, as tmux becomes the tmux flag.
    bool tmux, sty;
    Multiplexer multiplexer;
};

// The order of the checks matters. STY decides first, even with TMUX set; then TMUX, even if TERM
// says screen; only with neither set does a TERM beginning with screen count.
TEST(Multiplexer, StyOutweighsTmuxAndTermNamesScreenOnlyWithoutTmux) {
    const MultiplexerCase cases[] = {
        {"xterm-256color", false, false, Multiplexer::none},
        {"xterm-256color", true, false, Multiplexer::tmux},
        {"screen", true, false, Multiplexer::tmux},
        {"tmux-256color", true, false, Multiplexer::tmux},
        {"screen.xterm-256color", true, true, Multiplexer::screen},
        {"screen", false, true, Multiplexer::screen},
        {"screen-256color", false, false, Multiplexer::screen},
        {"tmux-256color", true, true, Multiplexer::screen},
    };
    for (const MultiplexerCase& c : cases) {
        TerminalFacts facts = facts_of(c.term, "", c.tmux);
        facts.screen = c.sty;
        EXPECT_EQ(multiplexer_of(facts), c.multiplexer) << "TERM=" << c.term << " TMUX " << c.tmux << " STY " << c.sty;
    }
}

// A control string screen would take for its hardstatus or title.
bool has_control_string(std::string_view bytes) {
    // These open the application, device control, operating system, privacy and plain string
    // sequences. ESC [ is left out on purpose, because ordinary queries such as ESC [c use it and
    // are allowed.
    for (const std::string_view start : {"\x1b_", "\x1bP", "\x1b]", "\x1b^", "\x1bX"})
        if (bytes.find(start) != std::string_view::npos) return true;
    return false;
}

// For tmux the bytes are a passthrough part for the terminal outside, followed by exactly what
// screen is sent, for tmux itself. Each part asks for device attributes, so two replies are due
// instead of one, and a reader that stopped after the first would miss the other.
TEST(Multiplexer, QueriesInsideScreenHoldNoControlStringAndTmuxGetsThemTwice) {
    const DetectionQueries screen = detection_queries_for(Multiplexer::screen);
    EXPECT_FALSE(has_control_string(screen.bytes));
    EXPECT_EQ(screen.attributes_due, 1);
    EXPECT_TRUE(screen.bytes.ends_with("\x1b[c"));
    const DetectionQueries tmux = detection_queries_for(Multiplexer::tmux);
    EXPECT_TRUE(tmux.bytes.starts_with("\x1bPtmux;"));
    EXPECT_TRUE(tmux.bytes.ends_with(screen.bytes));
    EXPECT_EQ(tmux.attributes_due, 2);
    EXPECT_EQ(detection_queries_for(Multiplexer::none).bytes, term::detection_query());
}

// A string runs from ESC _ to ESC \, and both ends go with it. One that is never closed is dropped
// to the end of the input, so "a" is all that remains of the second example, while other escape
// sequences pass unchanged.
TEST(Multiplexer, WithoutApplicationStringsKeepsEverythingElse) {
    EXPECT_EQ(without_application_strings("a\x1b_Gq\x1b\\b\x1b_x\x1b\\c"), "abc");
    EXPECT_EQ(without_application_strings("a\x1b_open"), "a");
    EXPECT_EQ(without_application_strings("\x1b[c"), "\x1b[c");
}

// The name in the terminal's own answer decides; an empty name counts as no tmux, and so does a
// terminal that draws sixel.
TEST(Multiplexer, OnlyATmuxHandsOnAReplyFromOutside) {
    EXPECT_TRUE(outer_reply_possible(caps(false, false, "tmux 3.3a")));
    EXPECT_FALSE(outer_reply_possible(caps(false, true, "XTerm(379)")));
    EXPECT_FALSE(outer_reply_possible(caps(false, false, "")));
}

// The adapter comes first: with the Hercules card the depth is monochrome, even under truecolor.
// For the VGA, any of TERM, COLORTERM and the answered name can raise the depth, as plain xterm
// shows: 256 colours once it names itself XTerm, direct colour with truecolor.
TEST(PresentationChoice, BlocksInTheColoursTheTerminalShows) {
    struct Case {
        const char* term;
        const char* colorterm;
        const char* name;
        pc::AdapterKind adapter;
        term::ColourDepth depth;
    };
    const Case cases[] = {
        {"linux", "", "", pc::AdapterKind::vga, term::ColourDepth::ansi16},
        {"xterm-256color", "", "", pc::AdapterKind::vga, term::ColourDepth::xterm256},
        {"xterm", "truecolor", "", pc::AdapterKind::vga, term::ColourDepth::direct},
        {"xterm", "", "XTerm(379)", pc::AdapterKind::vga, term::ColourDepth::xterm256},
        {"xterm-kitty", "", "kitty(0.26.5)", pc::AdapterKind::vga, term::ColourDepth::direct},
        {"xterm-256color", "truecolor", "", pc::AdapterKind::hercules, term::ColourDepth::monochrome},
    };
    for (const Case& c : cases) {
        const Presentation p = choose_presentation({caps(false, false, c.name), {}, false}, facts_of(c.term, c.colorterm), c.adapter);
        EXPECT_EQ(p.depth, c.depth) << c.term << ' ' << c.colorterm << ' ' << c.name;
    }
}

// The finer sets need a terminal known by its name or TERM; a 256-colour TERM alone gives
// quadrants. Names must match properly, so stterm-mono is not taken for st. Inside tmux the outer
// terminal's name decides, and without its answer half blocks are used, even where the same TERM
// outside tmux would give quadrants.
TEST(PresentationChoice, TheFinestCharactersTheTerminalIsKnownToShow) {
    struct Case {
        const char* term;
        const char* name;
        bool tmux;
        const char* outer_name;  // answered through tmux, when not null
        term::GlyphSet glyphs;
    };
    const Case cases[] = {
        {"xterm-kitty", "kitty(0.26.5)", false, nullptr, term::GlyphSet::sextants},
        {"xterm-kitty", "", false, nullptr, term::GlyphSet::sextants},
        {"foot", "foot(1.13.1)", false, nullptr, term::GlyphSet::sextants},
        {"xterm-256color", "WezTerm 20230408", false, nullptr, term::GlyphSet::sextants},
        {"xterm", "XTerm(379)", false, nullptr, term::GlyphSet::braille},
        {"xterm-256color", "XTerm(379)", false, nullptr, term::GlyphSet::braille},
        {"xterm-256color", "", false, nullptr, term::GlyphSet::quadrants},
        {"rxvt-unicode-256color", "", false, nullptr, term::GlyphSet::quadrants},
        {"st-256color", "", false, nullptr, term::GlyphSet::quadrants},
        {"st", "", false, nullptr, term::GlyphSet::quadrants},
        {"alacritty", "", false, nullptr, term::GlyphSet::quadrants},
        {"stterm-mono", "", false, nullptr, term::GlyphSet::half_blocks},
        {"xterm", "", false, nullptr, term::GlyphSet::half_blocks},
        {"linux", "", false, nullptr, term::GlyphSet::half_blocks},
        {"", "", false, nullptr, term::GlyphSet::half_blocks},
        {"tmux-256color", "tmux 3.3a", true, "kitty(0.26.5)", term::GlyphSet::sextants},
        {"tmux-256color", "tmux 3.3a", true, "XTerm(379)", term::GlyphSet::braille},
        {"tmux-256color", "tmux 3.3a", true, nullptr, term::GlyphSet::half_blocks},
        {"xterm-256color", "tmux 3.3a", true, nullptr, term::GlyphSet::half_blocks},
    };
    for (const Case& c : cases) {
        // A null outer_name becomes an empty name, and the flag beside it tells that nothing
        // answered.
        const DetectedTerminal detected{caps(false, false, c.name), caps(false, false, c.outer_name ? c.outer_name : ""),
                                        c.outer_name != nullptr};
        const Presentation p = choose_presentation(detected, facts_of(c.term, "", c.tmux), pc::AdapterKind::vga);
        EXPECT_EQ(p.glyphs, c.glyphs) << "TERM=" << c.term << " name " << c.name << (c.tmux ? " in tmux" : "");
    }
}

// Blocks need both UTF-8 and a terminal whose font is expected to hold them; images need neither.
// The vt names must not catch vte-256color, which begins with the same letters and does get
// blocks.
TEST(PresentationChoice, TextWhereTheTerminalCannotShowBlocks) {
    struct Case {
        const char* term;
        bool utf8;
        bool sixel;
        Protocol protocol;
    };
    const Case cases[] = {
        {"xterm-256color", true, false, Protocol::blocks},
        {"xterm-256color", false, false, Protocol::text},  // LC_ALL=C
        {"xterm-256color", false, true, Protocol::sixel},  // images need no character set
        {"linux", true, false, Protocol::text},
        {"vt100", true, false, Protocol::text},
        {"vt220-w", true, false, Protocol::text},
        {"cons25", true, false, Protocol::text},
        {"dumb", true, false, Protocol::text},
        {"", true, false, Protocol::text},
        {"vte-256color", true, false, Protocol::blocks},
        {"st-256color", true, false, Protocol::blocks},
        {"tmux-256color", true, false, Protocol::blocks},
    };
    for (const Case& c : cases) {
        TerminalFacts facts = facts_of(c.term);
        facts.utf8 = c.utf8;
        // The adapter is derived from the same facts, so the vt terminals are judged with the
        // Hercules card they would really get.
        const Presentation p = choose_presentation({caps(false, c.sixel), {}, false}, facts, adapter_for(facts));
        EXPECT_EQ(p.protocol, c.protocol) << "TERM=" << c.term << (c.utf8 ? " UTF-8" : " not UTF-8");
    }
}

// The limit belongs to whichever terminal decodes the sixel data. With a tmux that draws it, its
// own 640 x 480 holds and the outer 1000 x 800 is ignored. A limit that was not told stays an
// empty size.
TEST(PresentationChoice, SixelWithinTheLargestImageOfTheTerminalThatDrawsIt) {
    term::TerminalCaps xterm = caps(false, true, "XTerm(379)");
    xterm.sixel_max_width = 1000;
    xterm.sixel_max_height = 800;
    EXPECT_EQ(choose_presentation({xterm, {}, false}, facts_of("xterm"), pc::AdapterKind::vga).largest_image,
              (term::PixelSize{1000, 800}));
    term::TerminalCaps tmux = caps(false, true, "tmux 3.4");
    tmux.sixel_max_width = 640;
    tmux.sixel_max_height = 480;
    EXPECT_EQ(choose_presentation({tmux, xterm, true}, facts_of("tmux-256color", "", true), pc::AdapterKind::vga).largest_image,
              (term::PixelSize{640, 480}))
        << "the limit of a tmux that draws sixel itself";
    EXPECT_EQ(choose_presentation({caps(false, true), {}, false}, facts_of("xterm"), pc::AdapterKind::vga).largest_image,
              (term::PixelSize{}));
}

// The wish for no colour only sets a flag on the presentation; the program still sees a VGA and
// picks its modes as before.
TEST(PresentationChoice, NoColorMakesItColourlessAndKeepsTheAdapter) {
    TerminalFacts facts = facts_of("xterm-256color");
    facts.no_colour = true;
    EXPECT_TRUE(choose_presentation({}, facts, pc::AdapterKind::vga).colourless);
    EXPECT_EQ(adapter_for(facts), pc::AdapterKind::vga);
    EXPECT_FALSE(choose_presentation({}, facts_of("xterm-256color"), pc::AdapterKind::vga).colourless);
}

// A VGA screen with lines of text `height` pixels tall, cap line to descender.
pc::Screen screen_with_lines(int height, int lines) {
    pc::Screen screen;
    screen.graphics = true;
    screen.width = 640;
    screen.height = 480;
    // The lines are stacked without a gap, each as tall as the next, so only the height matters to
    // the legibility tests; zero lines give a screen without text.
    for (int i = 0; i < lines; ++i) screen.texts.push_back({0, 100 + i * height, height, 1, "WORDS"});
    return screen;
}

// A line's height in sub-cell rows is its pixels times the rows of the picture, divided by 480.
// With 48 rows, 99 pixels give 9.9 and fail, while 100 give exactly 10. With the 76 rows of the
// tall window, 63 pixels give 9.975 and 64 give just over 10.
TEST(BlocksLegible, WhenEveryLineIsTenSubCellRowsTallTwelveInBraille) {
    struct Case {
        term::Terminal terminal;
        term::GlyphSet glyphs;
        int line_height;  // pixels of the 480
        bool legible;
    };
    const Case cases[] = {
        // 80 x 24 cells: 48 half-block rows for 480 pixels, a line needs 100.
        {{80, 24, 8, 16}, term::GlyphSet::half_blocks, 99, false},
        {{80, 24, 8, 16}, term::GlyphSet::half_blocks, 100, true},
        // 200 x 60: 120 rows, a line needs 40; sextants: 180 rows, 27.
        {{200, 60, 8, 16}, term::GlyphSet::half_blocks, 39, false},
        {{200, 60, 8, 16}, term::GlyphSet::half_blocks, 40, true},
        {{200, 60, 8, 16}, term::GlyphSet::sextants, 26, false},
        {{200, 60, 8, 16}, term::GlyphSet::sextants, 27, true},
        // Braille: 240 rows of dots, a line needs 12 of them, 24 pixels.
        {{200, 60, 8, 16}, term::GlyphSet::braille, 23, false},
        {{200, 60, 8, 16}, term::GlyphSet::braille, 24, true},
        // Taller than 4:3: the width decides (100 columns, 38 rows, 76
        // half-block rows: a line needs 64).
        {{100, 200, 8, 16}, term::GlyphSet::half_blocks, 64, true},
        {{100, 200, 8, 16}, term::GlyphSet::half_blocks, 63, false},
    };
    for (const Case& c : cases) {
        const pc::Screen screen = screen_with_lines(c.line_height, 2);
        EXPECT_EQ(blocks_legible(screen, c.terminal, c.glyphs), c.legible)
            << c.terminal.size.columns << "x" << c.terminal.size.rows << " glyphs " << static_cast<int>(c.glyphs)
            << " line " << c.line_height;
    }
}

TEST(BlocksLegible, TheSmallestLineDecidesAndAScreenWithoutTextIsBlocks) {
    pc::Screen screen = screen_with_lines(100, 1);
    // One pixel shorter than the line before it, which alone would just pass at this size.
    screen.texts.push_back({0, 300, 99, 1, "SMALLER"});
    EXPECT_FALSE(blocks_legible(screen, {80, 24, 8, 16}, term::GlyphSet::half_blocks));
    EXPECT_TRUE(blocks_legible(screen_with_lines(0, 0), {80, 24, 8, 16}, term::GlyphSet::half_blocks));

    Presentation blocks;
    // The choice is made again for each frame and terminal size. The same screen falls back to
    // text at 80 x 24 and keeps blocks at 200 x 60, where 99 pixels cover more than 24 half-block
    // rows. Sixel is left as it is.
    EXPECT_EQ(presentation_for_frame(blocks, screen, {80, 24, 8, 16}).protocol, Protocol::text);
    EXPECT_EQ(presentation_for_frame(blocks, screen, {200, 60, 8, 16}).protocol, Protocol::blocks);
    Presentation sixel;
    sixel.protocol = Protocol::sixel;
    EXPECT_EQ(presentation_for_frame(sixel, screen, {80, 24, 8, 16}).protocol, Protocol::sixel);
}

term::TerminalCaps told_shape(int cols, int rows, int cell_width, int cell_height) {
    term::TerminalCaps caps;
    caps.cols = cols;
    caps.rows = rows;
    caps.cell_width = cell_width;
    caps.cell_height = cell_height;
    return caps;
}

// A grid too large is treated differently by source: the kernel's is cut to the bounds, but the
// terminal's answer is thrown away and the fallback used. Zero or negative sizes from the kernel
// count as not told.
TEST(TerminalShape, TheKernelsGridCutToItsBoundElseTheAnswerWithinItElseTheFallback) {
    const DetectedTerminal answered{told_shape(120, 40, 0, 0), {}, false};
    EXPECT_EQ(terminal_shape({100, 30}, {}, answered).size, (term::CellSize{100, 30}));
    EXPECT_EQ(terminal_shape({65535, 65535}, {}, answered).size, (term::CellSize{term::MAX_COLUMNS, term::MAX_ROWS}));
    EXPECT_EQ(terminal_shape({}, {}, answered).size, (term::CellSize{120, 40}));
    const DetectedTerminal past_bound{told_shape(term::MAX_COLUMNS + 1, term::MAX_ROWS + 1, 0, 0), {}, false};
    EXPECT_EQ(terminal_shape({}, {}, past_bound).size, FALLBACK_GRID);
    EXPECT_EQ(terminal_shape({-1, 0}, {}, {}).size, FALLBACK_GRID);
}

// The outer terminal's cell is used only when it answered. Next comes the kernel's pixel size
// divided by its grid, 640 / 80 by 384 / 24 giving 8 x 16, and last the terminal's own answer.
TEST(TerminalShape, TheFirstBelievableCellOfOutsideTmuxTheKernelAndTheTerminal) {
    const term::TerminalCaps own = told_shape(0, 0, 7, 14);
    const term::TerminalCaps outer = told_shape(0, 0, 9, 18);
    EXPECT_EQ(terminal_shape({80, 24}, {640, 384}, {own, outer, true}).cell, (term::PixelSize{9, 18}));
    EXPECT_EQ(terminal_shape({80, 24}, {640, 384}, {own, outer, false}).cell, (term::PixelSize{8, 16}));
    EXPECT_EQ(terminal_shape({80, 24}, {}, {own, outer, false}).cell, (term::PixelSize{7, 14}));
    // A cell of 1 x 100000 is not believed, nor is the 1 x 1 that 80 x 24 pixels over as many
    // cells would give. With no source left the cell is empty.
    const term::TerminalCaps garbage = told_shape(0, 0, 1, 100000);
    EXPECT_EQ(terminal_shape({80, 24}, {80, 24}, {garbage, garbage, true}).cell, (term::PixelSize{}));
    EXPECT_EQ(terminal_shape({80, 24}, {80 * 600, 24 * 16}, {}).cell, (term::PixelSize{}));
}

// The same extreme goes into all the inputs at once, so neither a division by zero or by -1 nor an
// overflow may spoil the result. The grid must end within its bounds, and the cell must be
// believable or empty.
TEST(TerminalShape, WhateverIsToldTheShapeIsWithinTheBounds) {
    const int told[] = {INT_MIN, -1, 0, 1, 65535, INT_MAX};
    for (const int n : told) {
        const term::TerminalCaps caps = told_shape(n, n, n, n);
        const term::Terminal t = terminal_shape({n, n}, {n, n}, {caps, caps, true});
        EXPECT_GE(t.size.columns, 1) << n;
        EXPECT_LE(t.size.columns, term::MAX_COLUMNS) << n;
        EXPECT_GE(t.size.rows, 1) << n;
        EXPECT_LE(t.size.rows, term::MAX_ROWS) << n;
        EXPECT_TRUE(t.cell == term::PixelSize{} || term::believable_cell(t.cell)) << n;
    }
}

}  // namespace
}  // namespace host
