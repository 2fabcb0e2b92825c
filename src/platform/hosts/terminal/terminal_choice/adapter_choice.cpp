/*
 * Picks the emulated PC's display adapter from the environment facts alone. adapter_for maps the
 * answer of shows_colour to VGA or Hercules, and shows_colour runs its tests in a fixed order,
 * where the first that settles the matter wins.
 */
#include "adapter_choice.h"

#include <array>

#include "names.h"

namespace host {

namespace {

constexpr std::array<std::string_view, 5> MONOCHROME_MARKS{"-m", "-mono", "-m-", "mono", "-nc"};
constexpr std::array<std::string_view, 4> COLOUR_MARKS{"color", "256", "direct", "truecolor"};
constexpr std::array<std::string_view, 30> COLOUR_FAMILIES{
    "xterm", "screen", "tmux", "rxvt", "urxvt", "linux", "kitty", "alacritty", "foot", "wezterm",
    "konsole", "gnome", "vte", "st", "mlterm", "putty", "cygwin", "ansi", "iterm", "iterm2",
    "contour", "ghostty", "eterm", "aterm", "kterm", "mintty", "ms-terminal", "cons25", "pcansi", "vt340",
};

bool monochrome_name(std::string_view term) {
    if (term.empty() || term == "dumb") return true;
    // "-m" counts only at the end of a name, because inside one it would also match a longer part
    // such as "-mlterm"; the longer marks count anywhere.
    for (const std::string_view mark : MONOCHROME_MARKS)
        if (term.ends_with(mark) || (mark.size() > 2 && contains(term, mark))) return true;
    return false;
}

std::string_view family(std::string_view term) { return term.substr(0, term.find('-')); }

}  // namespace

bool shows_colour(const TerminalFacts& facts) {
    if (!facts.colorterm.empty()) return true;
    // Comes before the colour marks, so that "xterm-256color-m" is monochrome although it contains
    // "256".
    if (monochrome_name(facts.term)) return false;
    for (const std::string_view mark : COLOUR_MARKS)
        if (contains(facts.term, mark)) return true;
    for (const std::string_view known : COLOUR_FAMILIES)
        if (family(facts.term) == known) return true;
    return false;
}

pc::AdapterKind adapter_for(const TerminalFacts& facts) {
    return shows_colour(facts) ? pc::AdapterKind::vga : pc::AdapterKind::hercules;
}

}  // namespace host
