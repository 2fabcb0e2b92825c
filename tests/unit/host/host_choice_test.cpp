// The host's decisions about a terminal, from what it says about itself.
#include <gtest/gtest.h>

#include "adapter_choice.h"
#include "graphics_session.h"
#include "presentation_choice.h"
#include "terminal_modes.h"

namespace host {
namespace {

using term::Presentation;
using term::Protocol;

struct Environment {
    const char* term;
    const char* colorterm;
    pc::AdapterKind adapter;
};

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
        EXPECT_EQ(adapter_for({c.term, c.colorterm, false}), c.adapter) << "TERM=" << c.term << " COLORTERM=" << c.colorterm;
}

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
    DetectedTerminal detected;
    Protocol protocol;
    bool through_tmux;
};

TEST(PresentationChoice, TheBestProtocolTheTerminalAnsweredFor) {
    const ProtocolCase cases[] = {
        {"kitty graphics", false, {caps(true, false), {}, false}, Protocol::kitty, false},
        {"kitty graphics before sixel", false, {caps(true, true), {}, false}, Protocol::kitty, false},
        {"sixel", false, {caps(false, true), {}, false}, Protocol::sixel, false},
        {"neither", false, {caps(false, false), {}, false}, Protocol::blocks, false},
        {"tmux drawing sixel itself", true, {caps(false, true, "tmux 3.4"), {}, false}, Protocol::sixel, false},
        {"sixel outside tmux", true, {caps(false, false, "tmux 3.3a"), caps(false, true), true}, Protocol::sixel, true},
        {"kitty outside tmux", true, {caps(false, false, "tmux 3.3a"), caps(true, false), true}, Protocol::kitty, true},
        {"no passthrough", true, {caps(false, false, "tmux 3.3a"), {}, false}, Protocol::blocks, false},
        {"tmux known by its name, kitty answering through it", false, {caps(true, false, "tmux 3.3a"), {}, false}, Protocol::kitty, true},
    };
    for (const ProtocolCase& c : cases) {
        const Presentation p = choose_presentation(c.detected, {"xterm-256color", "", c.tmux}, pc::AdapterKind::vga);
        EXPECT_EQ(p.protocol, c.protocol) << c.what;
        EXPECT_EQ(p.through_tmux, c.through_tmux) << c.what;
    }
}

TEST(PresentationChoice, BlocksInTheColoursAndGlyphsTheTerminalShows) {
    struct Case {
        const char* term;
        const char* colorterm;
        const char* name;
        pc::AdapterKind adapter;
        term::ColourDepth depth;
        term::GlyphSet glyphs;
    };
    const Case cases[] = {
        {"linux", "", "", pc::AdapterKind::vga, term::ColourDepth::ansi16, term::GlyphSet::half_blocks},
        {"xterm-256color", "", "", pc::AdapterKind::vga, term::ColourDepth::xterm256, term::GlyphSet::half_blocks},
        {"xterm", "truecolor", "", pc::AdapterKind::vga, term::ColourDepth::direct, term::GlyphSet::half_blocks},
        {"xterm", "", "XTerm(379)", pc::AdapterKind::vga, term::ColourDepth::xterm256, term::GlyphSet::quadrants},
        {"xterm-kitty", "", "kitty(0.26.5)", pc::AdapterKind::vga, term::ColourDepth::direct, term::GlyphSet::sextants},
        {"xterm-256color", "truecolor", "", pc::AdapterKind::hercules, term::ColourDepth::monochrome, term::GlyphSet::half_blocks},
    };
    for (const Case& c : cases) {
        const Presentation p = choose_presentation({caps(false, false, c.name), {}, false}, {c.term, c.colorterm, false}, c.adapter);
        EXPECT_EQ(p.depth, c.depth) << c.term << ' ' << c.colorterm << ' ' << c.name;
        EXPECT_EQ(p.glyphs, c.glyphs) << c.term << ' ' << c.colorterm << ' ' << c.name;
    }
}

TEST(ScreenModes, LeavingUndoesEnteringInReverseOrder) {
    const ScreenModes modes = screen_modes({Protocol::kitty, false, {}, {}}, true);
    const std::string_view enter = modes.enter, leave = modes.leave;
    EXPECT_LT(enter.find("\x1b[?1049h"), enter.find("\x1b[?25l"));
    EXPECT_LT(enter.find("\x1b[?25l"), enter.find("\x1b[>1u"));
    EXPECT_LT(leave.find("\x1b[<u"), leave.find("\x1b[?25h"));
    EXPECT_LT(leave.find("\x1b[?25h"), leave.find("\x1b[?1049l"));
    EXPECT_NE(leave.find("\x1b_Ga=d"), std::string_view::npos) << "kitty images deleted";

    const ScreenModes plain = screen_modes({Protocol::blocks, false, {}, {}}, false);
    EXPECT_EQ(plain.enter.find("\x1b[>1u"), std::string::npos);
    EXPECT_EQ(plain.leave.find("\x1b[<u"), std::string::npos);
}

TEST(RawMode, KeysComeUnechoedOneByOneWithNoSignalOrFlowControlKeys) {
    termios cooked{};
    cooked.c_iflag = ICRNL | IXON | IXOFF | BRKINT;
    cooked.c_oflag = OPOST | ONLCR;
    cooked.c_lflag = ICANON | ECHO | ECHOE | ISIG | IEXTEN;
    cooked.c_cflag = CS7 | PARENB | CREAD;
    const termios raw = raw_termios(cooked);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | IXOFF | BRKINT), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(raw.c_cflag & CREAD, static_cast<tcflag_t>(CREAD));
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
}

}  // namespace
}  // namespace host
