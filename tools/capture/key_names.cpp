/*
 * Turns key names into integer codes: a single printable character stands for itself, and anything
 * longer is lowered and tried as a table name, a Ctrl or Alt combination and then a number.
 * key_codes cuts its list at commas, hands each piece to key_code and stops at the first one that
 * is not a key.
 */
#include "key_names.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

// Keeps scan codes apart from characters: F1 is 0x13B, ';' is 0x3B.
constexpr int EXTENDED = 0x100;

// Names are in lower case because key_code lowers its input first. The comma needs a name, as
// key_codes splits at the character itself.
constexpr std::array<NamedKey, 30> NAMED{{
    {"esc", 27}, {"escape", 27}, {"space", ' '}, {"enter", '\r'}, {"return", '\r'}, {"tab", '\t'},
    {"backspace", 8}, {"comma", ','},
    {"f1", EXTENDED | 0x3B}, {"f2", EXTENDED | 0x3C}, {"f3", EXTENDED | 0x3D}, {"f4", EXTENDED | 0x3E},
    {"f5", EXTENDED | 0x3F}, {"f6", EXTENDED | 0x40}, {"f7", EXTENDED | 0x41}, {"f8", EXTENDED | 0x42},
    {"f9", EXTENDED | 0x43}, {"f10", EXTENDED | 0x44}, {"f11", EXTENDED | 0x85}, {"f12", EXTENDED | 0x86},
    {"home", EXTENDED | 0x47}, {"up", EXTENDED | 0x48}, {"pgup", EXTENDED | 0x49}, {"left", EXTENDED | 0x4B},
    {"right", EXTENDED | 0x4D}, {"end", EXTENDED | 0x4F}, {"down", EXTENDED | 0x50}, {"pgdn", EXTENDED | 0x51},
    {"ins", EXTENDED | 0x52}, {"del", EXTENDED | 0x53},
}};

// The PC's scan codes of the letter keys, for Alt+letter.
constexpr std::string_view LETTER_SCAN = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// from_chars reads no 0x prefix, so it is cut off first. "0x11b" gives 283, while "12x" leaves a
// rest and gives nothing.
std::optional<int> number(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 0x1FF) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> key_code(std::string_view name) {
    // Runs before lowering, so "A" and "a" keep different codes. A lone digit is its character
    // too: "5" gives 53, "05" gives 5.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) return static_cast<unsigned char>(name[0]);
    const std::string key = lower(name);
    for (const NamedKey& k : NAMED)
        if (k.name == key) return k.code;
    if (key.size() == 6 && key.starts_with("ctrl+") && std::isalpha(static_cast<unsigned char>(key[5]))) return key[5] - 'a' + 1;
    if (key == "ctrl+[") return 27;
    // "alt+a" gives 0x100 | 0x1E = 0x11E.
    if (key.size() == 5 && key.starts_with("alt+") && std::isalpha(static_cast<unsigned char>(key[4])))
        return EXTENDED | LETTER_SCAN[static_cast<std::size_t>(key[4] - 'a')];
    if (!key.empty() && std::isdigit(static_cast<unsigned char>(key[0]))) return number(key);
    return std::nullopt;
}

std::optional<std::vector<int>> key_codes(std::string_view list) {
    std::vector<int> codes;
    // An empty list gives no codes, not a failure. Spaces are not trimmed, so "a, b" is rejected.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const auto code = key_code(list.substr(0, comma));
        if (!code) return std::nullopt;
        codes.push_back(*code);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return codes;
}
