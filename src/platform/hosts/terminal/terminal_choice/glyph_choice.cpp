#include "glyph_choice.h"

#include <array>

namespace host {

namespace {

enum class Key {
    name,          // the XTVERSION answer starts with the text
    term,          // TERM starts with it
    term_exactly,  // TERM is it
};

struct GlyphRule {
    Key key;
    std::string_view text;
    term::GlyphSet glyphs;
};

// The first rule that matches decides. The finer the grid the better a
// saying reads, where the terminal can draw it:
// - kitty, WezTerm and foot draw block characters themselves, sextants
//   (U+1FB00) included; in kitty sextants read better than braille, whose
//   dots it draws small and faint.
// - xterm draws them from its font: Debian's (DejaVu Sans Mono, the
//   misc-fixed bitmaps) have braille and quadrants but no sextants, and there
//   braille's four rows to a cell read better than quadrants' two.
// - VTE (TERM xterm-256color, no XTVERSION answer), alacritty, rxvt-unicode
//   and st show U+2580-259F.
constexpr std::array GLYPH_RULES{
    GlyphRule{Key::name, "kitty", term::GlyphSet::sextants},
    GlyphRule{Key::name, "WezTerm", term::GlyphSet::sextants},
    GlyphRule{Key::name, "foot", term::GlyphSet::sextants},
    GlyphRule{Key::term, "xterm-kitty", term::GlyphSet::sextants},
    GlyphRule{Key::term, "wezterm", term::GlyphSet::sextants},
    GlyphRule{Key::term, "foot", term::GlyphSet::sextants},
    GlyphRule{Key::name, "XTerm", term::GlyphSet::braille},
    GlyphRule{Key::term, "xterm-256color", term::GlyphSet::quadrants},
    GlyphRule{Key::term, "alacritty", term::GlyphSet::quadrants},
    GlyphRule{Key::term, "rxvt-unicode", term::GlyphSet::quadrants},
    GlyphRule{Key::term, "st-", term::GlyphSet::quadrants},
    GlyphRule{Key::term_exactly, "st", term::GlyphSet::quadrants},
};

bool matches(const GlyphRule& rule, std::string_view name, std::string_view term) {
    switch (rule.key) {
        case Key::name: return name.starts_with(rule.text);
        case Key::term: return term.starts_with(rule.text);
        case Key::term_exactly: return term == rule.text;
    }
    return false;
}

}  // namespace

term::GlyphSet glyph_set_for(std::string_view name, std::string_view term) {
    for (const GlyphRule& rule : GLYPH_RULES)
        if (matches(rule, name, term)) return rule.glyphs;
    return term::GlyphSet::half_blocks;
}

}  // namespace host
