/*
 * Turns environment variables into a TerminalFacts and picks the display adapter from it.
 * read_terminal_facts gathers the values, and shows_colour and adapter_for then work on those
 * facts alone, without looking at the environment again. The locale check stands apart: it fills
 * the utf8 fact, which has no part in the choice of adapter.
 */
#include "adapter_choice.h"

#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>

#include <langinfo.h>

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

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}


bool monochrome_name(std::string_view term) {
    if (term.empty() || term == "dumb") return true;
    // A mark of two characters counts only at the end of the name, the longer ones anywhere in it:
    // "linux-m" is monochrome by its ending, while "xterm-mouse" is not, though "-m" stands inside
    // it.
    for (const std::string_view mark : MONOCHROME_MARKS)
        if (term.ends_with(mark) || (mark.size() > 2 && contains(term, mark))) return true;
    return false;
}

// With no hyphen find gives npos, and substr then keeps the whole name.
std::string_view family(std::string_view term) { return term.substr(0, term.find('-')); }

// "UTF-8", "utf8", "UTF8": letters and digits alone, in lower case.
bool names_utf8(std::string_view text) {
    std::string letters;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c))) letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return contains(letters, "utf8");
}

// The locale variable that decides the character set, in the order the C
// library reads them.
std::string character_locale_name() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const std::string value = environment(name);
        if (!value.empty()) return value;
    }
    return {};
}

}  // namespace

bool locale_is_utf8() {
    // The process's own locale is put back: nothing else here depends on it.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // The old name was copied into a string because this call may overwrite the storage setlocale
    // returned. The codeset must be asked for before the old locale goes back.
    const bool known = std::setlocale(LC_CTYPE, "") != nullptr;
    const bool utf8 = known ? names_utf8(nl_langinfo(CODESET)) : names_utf8(character_locale_name());
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

TerminalFacts read_terminal_facts() {
    return {environment("TERM"), environment("COLORTERM"), !environment("TMUX").empty(), locale_is_utf8(),
            !environment("NO_COLOR").empty()};
}

bool shows_colour(const TerminalFacts& facts) {
    if (!facts.colorterm.empty()) return true;
    // Comes before the tests for colour names, so that "xterm-mono" is refused although its
    // family, xterm, is in the colour list.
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
