#include "environment_facts.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include <langinfo.h>

#include "names.h"

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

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
    const bool known = std::setlocale(LC_CTYPE, "") != nullptr;
    const bool utf8 = known ? names_utf8(nl_langinfo(CODESET)) : names_utf8(character_locale_name());
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

TerminalFacts read_terminal_facts() {
    return {environment("TERM"), environment("COLORTERM"), !environment("TMUX").empty(), !environment("STY").empty(),
            locale_is_utf8(), !environment("NO_COLOR").empty()};
}

}  // namespace host
