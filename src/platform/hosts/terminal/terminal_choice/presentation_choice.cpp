#include "presentation_choice.h"

#include <array>
#include <string_view>

#include "glyph_choice.h"
#include "multiplexer.h"
#include "names.h"

namespace host {

namespace {

constexpr std::array<std::string_view, 6> DIRECT_COLOUR_TERMINALS{"kitty", "WezTerm", "foot", "iTerm2", "contour", "ghostty"};
constexpr std::array<std::string_view, 3> PALETTE_256_TERMINALS{"XTerm", "tmux", "screen"};
constexpr std::array<std::string_view, 6> BLOCKLESS_TERMINALS{"", "dumb", "linux", "ansi", "pcansi", "sun"};
constexpr std::array<std::string_view, 2> BLOCKLESS_NUMBERED_TERMINALS{"vt", "cons"};

term::ColourDepth colour_depth(std::string_view name, const TerminalFacts& facts, pc::AdapterKind adapter) {
    if (adapter == pc::AdapterKind::hercules) return term::ColourDepth::monochrome;
    if (facts.colorterm == "truecolor" || facts.colorterm == "24bit" || named_one_of(name, DIRECT_COLOUR_TERMINALS))
        return term::ColourDepth::direct;
    if (contains(facts.term, "256") || contains(facts.term, "direct") || named_one_of(name, PALETTE_256_TERMINALS))
        return term::ColourDepth::xterm256;
    return term::ColourDepth::ansi16;
}

// DEC's terminals (vt52 to vt525) and the BSD consoles (cons25 ...): a
// letter prefix and then a digit.
bool numbered(std::string_view family, std::string_view prefix) {
    return family.starts_with(prefix) && family.size() > prefix.size() && family[prefix.size()] >= '0' &&
           family[prefix.size()] <= '9';
}

term::PixelSize largest_sixel(const term::TerminalCaps& caps) { return {caps.sixel_max_width, caps.sixel_max_height}; }

// Inside tmux only a tmux that draws sixel itself (it says so in its own
// device attributes) shows pixels: it keeps the image and draws it again. An
// image passed through tmux 3.3a to the terminal outside lands at tmux's
// cursor there, not the pane's, and is painted over by tmux's next redraw of
// the pane (a refresh, a resize, another window, a split), so there, whatever
// the terminal outside answers, the picture comes in characters.
void choose_protocol(term::Presentation& p, const DetectedTerminal& detected, bool tmux) {
    if (!tmux && detected.own.kitty_graphics) {
        p.protocol = term::Protocol::kitty;
    } else if (detected.own.sixel) {
        p.protocol = term::Protocol::sixel;
        p.largest_image = largest_sixel(detected.own);
    }
}

}  // namespace

bool shows_blocks(const TerminalFacts& facts) {
    if (!facts.utf8) return false;
    const std::string_view family = std::string_view(facts.term).substr(0, facts.term.find('-'));
    for (const std::string_view name : BLOCKLESS_TERMINALS)
        if (family == name) return false;
    for (const std::string_view prefix : BLOCKLESS_NUMBERED_TERMINALS)
        if (numbered(family, prefix)) return false;
    return true;
}

bool blocks_legible(const pc::Screen& screen, const term::Terminal& terminal, term::GlyphSet glyphs) {
    const term::Placement placement = term::place_picture(terminal, term::Surface::cells);
    if (placement.empty() || screen.height <= 0) return false;
    const long long sub_rows = static_cast<long long>(placement.cells.rows) * term::cell_shape(glyphs).rows;
    const int least_rows = glyphs == term::GlyphSet::braille ? LEGIBLE_BRAILLE_LINE_SUB_ROWS : LEGIBLE_LINE_SUB_ROWS;
    for (const pc::ShownText& text : screen.texts)
        if (text.height * sub_rows < static_cast<long long>(least_rows) * screen.height) return false;
    return true;
}

term::Presentation presentation_for_frame(const term::Presentation& chosen, const pc::Screen& screen,
                                          const term::Terminal& terminal) {
    term::Presentation p = chosen;
    if (p.protocol == term::Protocol::blocks && !blocks_legible(screen, terminal, p.glyphs)) p.protocol = term::Protocol::text;
    return p;
}

bool inside_tmux(const TerminalFacts& facts, const term::TerminalCaps& own) {
    const Multiplexer multiplexer = multiplexer_of(facts);
    return multiplexer == Multiplexer::tmux || (multiplexer == Multiplexer::none && own.name.starts_with("tmux"));
}

term::Presentation choose_presentation(const DetectedTerminal& detected, const TerminalFacts& facts, pc::AdapterKind adapter) {
    const bool tmux = inside_tmux(facts, detected.own);
    // The glyphs are drawn by the terminal outside tmux, when it is known;
    // TERM there names tmux.
    const std::string_view renderer = tmux && detected.outer_answered ? detected.outer.name : detected.own.name;
    term::Presentation p;
    p.glyphs = glyph_set_for(renderer, tmux ? "" : facts.term);
    p.depth = colour_depth(renderer, facts, adapter);
    p.colourless = facts.no_colour;
    if (multiplexer_of(facts) != Multiplexer::screen) choose_protocol(p, detected, tmux);
    if (p.protocol == term::Protocol::blocks && !shows_blocks(facts)) p.protocol = term::Protocol::text;
    return p;
}

}  // namespace host
