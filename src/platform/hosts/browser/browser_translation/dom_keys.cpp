#include "dom_keys.h"

#include <array>
#include <optional>

namespace browser {
namespace {

struct NamedPcKey {
    std::string_view name;
    pc::PcKey key;
};

// Key names of the keys that give no character; "Clear" is the keypad's 5
// without Num Lock.
constexpr std::array<NamedPcKey, 23> PC_KEY_NAMES{{
    {"F1", pc::PcKey::f1}, {"F2", pc::PcKey::f2}, {"F3", pc::PcKey::f3}, {"F4", pc::PcKey::f4},
    {"F5", pc::PcKey::f5}, {"F6", pc::PcKey::f6}, {"F7", pc::PcKey::f7}, {"F8", pc::PcKey::f8},
    {"F9", pc::PcKey::f9}, {"F10", pc::PcKey::f10}, {"F11", pc::PcKey::f11}, {"F12", pc::PcKey::f12},
    {"Home", pc::PcKey::home}, {"ArrowUp", pc::PcKey::up}, {"PageUp", pc::PcKey::page_up},
    {"ArrowLeft", pc::PcKey::left}, {"Clear", pc::PcKey::begin}, {"ArrowRight", pc::PcKey::right},
    {"End", pc::PcKey::end}, {"ArrowDown", pc::PcKey::down}, {"PageDown", pc::PcKey::page_down},
    {"Insert", pc::PcKey::insert}, {"Delete", pc::PcKey::del},
}};

struct NamedCharacter {
    std::string_view name;
    char32_t character;
};

// Key names of the keys that type a control character.
constexpr std::array<NamedCharacter, 4> CHARACTER_NAMES{{
    {"Backspace", U'\b'}, {"Tab", U'\t'}, {"Enter", U'\r'}, {"Escape", U'\x1B'},
}};

// Key names of the keys that give the PC nothing by themselves: modifiers,
// the locks that only change what other keys type, a dead key or an input
// method's key (the character they lead to comes as a key of its own).
constexpr std::array<std::string_view, 15> SILENT_NAMES{
    "Shift", "Control", "Alt", "AltGraph", "Meta", "Super", "Hyper", "Fn", "FnLock", "Symbol", "SymbolLock",
    "CapsLock", "NumLock", "Dead", "Process",
};

// Whether `key` has the shape of a key name ("F13", "AudioVolumeUp"): ASCII
// letters and digits, more than one.
bool key_name(std::string_view key) {
    if (key.size() < 2) return false;
    for (const char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

constexpr char32_t LARGEST_CODE_POINT = 0x10FFFF;

// The code point of a text that is exactly one well-formed UTF-8 character.
std::optional<char32_t> single_character(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        length = 1, value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        value = value << 6 | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> SMALLEST_OF_LENGTH{0, 0, 0x80, 0x800, 0x10000};
    if (value < SMALLEST_OF_LENGTH[length] || value > LARGEST_CODE_POINT) return std::nullopt;
    return value;
}

}  // namespace

std::uint16_t dom_key_code(std::string_view key, pc::Modifiers held) {
    if (const auto character = single_character(key)) return pc::text_key_code(*character, held);
    for (const NamedCharacter& named : CHARACTER_NAMES)
        if (named.name == key) return pc::text_key_code(named.character, held);
    for (const NamedPcKey& named : PC_KEY_NAMES)
        if (named.name == key) return pc::function_key_code(named.key, held);
    for (const std::string_view name : SILENT_NAMES)
        if (name == key) return 0;
    return key_name(key) ? pc::UNKNOWN_KEY : 0;
}

}  // namespace browser
