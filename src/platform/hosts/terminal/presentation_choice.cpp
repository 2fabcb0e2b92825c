/*
 * Chooses how frames are drawn from the terminal's answers and the environment. Glyphs and colour
 * depth are set in every case, from the name of the terminal that does the drawing. A pixel
 * protocol is then added where one was reported; otherwise the protocol keeps its default. Inside
 * tmux the order of preference differs, and through_tmux marks a protocol meant for the terminal
 * outside.
 */
#include "presentation_choice.h"

#include <array>
#include <string_view>

#include "names.h"

namespace host {

namespace {

constexpr std::array<std::string_view, 6> DIRECT_COLOUR_TERMINALS{"kitty", "WezTerm", "foot", "iTerm2", "contour", "ghostty"};
constexpr std::array<std::string_view, 3> PALETTE_256_TERMINALS{"XTerm", "tmux", "screen"};
constexpr std::array<std::string_view, 3> SEXTANT_TERMINALS{"kitty", "WezTerm", "foot"};
constexpr std::array<std::string_view, 1> QUADRANT_TERMINALS{"XTerm"};

term::ColourDepth colour_depth(std::string_view name, const TerminalFacts& facts, pc::AdapterKind adapter) {
    // The card decides before the terminal: Hercules stays monochrome even with
    // COLORTERM=truecolor.
    if (adapter == pc::AdapterKind::hercules) return term::ColourDepth::monochrome;
    // Tested before TERM, so xterm-256color with COLORTERM=truecolor gets 24-bit colour, not 256.
    if (facts.colorterm == "truecolor" || facts.colorterm == "24bit" || named_one_of(name, DIRECT_COLOUR_TERMINALS))
        return term::ColourDepth::direct;
    if (contains(facts.term, "256") || contains(facts.term, "direct") || named_one_of(name, PALETTE_256_TERMINALS))
        return term::ColourDepth::xterm256;
    return term::ColourDepth::ansi16;
}

term::GlyphSet glyph_set(std::string_view name) {
    if (named_one_of(name, SEXTANT_TERMINALS)) return term::GlyphSet::sextants;
    if (named_one_of(name, QUADRANT_TERMINALS)) return term::GlyphSet::quadrants;
    return term::GlyphSet::half_blocks;
}

}  // namespace

bool inside_tmux(const TerminalFacts& facts, const term::TerminalCaps& own) {
    // Either sign is enough: TMUX is not normally carried over an ssh connection, while the name
    // still comes from the terminal itself.
    return facts.tmux || std::string_view(own.name).starts_with("tmux");
}

term::Presentation choose_presentation(const DetectedTerminal& detected, const TerminalFacts& facts, pc::AdapterKind adapter) {
    const bool tmux = inside_tmux(facts, detected.own);
    // The glyphs are drawn by the terminal outside tmux, when it is known.
    const std::string_view renderer = tmux && detected.outer_answered ? detected.outer.name : detected.own.name;
    term::Presentation p;
    // If the outer terminal did not answer, the name is the inner one: "tmux" gives half blocks
    // and, unless COLORTERM or the card says otherwise, 256 colours.
    p.glyphs = glyph_set(renderer);
    p.depth = colour_depth(renderer, facts, adapter);
    if (!tmux) {
        // Outside tmux kitty graphics win when both protocols are reported.
        if (detected.own.kitty_graphics) p.protocol = term::Protocol::kitty;
        else if (detected.own.sixel) p.protocol = term::Protocol::sixel;
        return p;
    }
    // tmux itself answers nothing about kitty graphics: such an answer came
    // from outside, like everything after tmux's own device attributes.
    const bool outer_kitty = detected.own.kitty_graphics || (detected.outer_answered && detected.outer.kitty_graphics);
    // Sixel that tmux draws itself comes first and needs no passthrough, so through_tmux stays
    // unset even if the outer terminal knows kitty graphics.
    if (detected.own.sixel) {
        p.protocol = term::Protocol::sixel;
    } else if (outer_kitty) {
        p.protocol = term::Protocol::kitty;
        p.through_tmux = true;
    } else if (detected.outer_answered && detected.outer.sixel) {
        p.protocol = term::Protocol::sixel;
        p.through_tmux = true;
    }
    return p;
}

}  // namespace host
