// Keys as the page hears them become the PC's key codes.
#include "dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr pc::Modifiers NONE{};
constexpr pc::Modifiers SHIFT{.shift = true};
constexpr pc::Modifiers CTRL{.ctrl = true};
constexpr pc::Modifiers ALT{.alt = true};

// One keystroke: the key's name or character as UTF-8, the modifiers held with it, and the code
// expected.
struct KeyCase {
    std::string_view key;
    pc::Modifiers held;
    std::uint16_t code;
};

// Characters give codes below 0x100. Keys without one, and Alt with a key, give 0x100 plus the
// PC's scan code: ArrowUp has scan code 0x48, so 0x148. Shift matters for Tab and F1 but not for
// ArrowLeft, which has the same code either way.
constexpr KeyCase KEY_CASES[] = {
    {"a", NONE, 'a'},
    {"A", SHIFT, 'A'},
    {" ", NONE, ' '},
    {"!", SHIFT, '!'},
    {"c", CTRL, 3},          // Ctrl+C: another saying, not an interrupt
    {"C", {.shift = true, .ctrl = true}, 3},
    {"[", CTRL, 27},         // Ctrl+[ is Esc on the PC
    {"a", ALT, 0x11E},
    {"!", {.shift = true, .alt = true}, 0x178},  // Alt+1
    {"Escape", NONE, 27},
    {"Escape", ALT, 0x101},
    {"Enter", NONE, 13},
    {"Enter", CTRL, 10},
    {"Backspace", NONE, 8},
    {"Backspace", CTRL, 0x7F},
    {"Tab", NONE, 9},
    {"Tab", SHIFT, 0x10F},
    {"F1", NONE, 0x13B},
    {"F1", SHIFT, 0x154},
    {"F1", CTRL, 0x15E},
    {"F1", ALT, 0x168},
    {"F10", NONE, 0x144},
    {"F11", NONE, 0x185},
    {"F12", NONE, 0x186},
    {"Home", NONE, 0x147},
    {"ArrowUp", NONE, 0x148},
    {"PageUp", NONE, 0x149},
    {"ArrowLeft", NONE, 0x14B},
    {"Clear", NONE, 0x14C},
    {"ArrowRight", NONE, 0x14D},
    {"End", NONE, 0x14F},
    {"ArrowDown", NONE, 0x150},
    {"PageDown", NONE, 0x151},
    {"Insert", NONE, 0x152},
    {"Delete", NONE, 0x153},
    {"Delete", CTRL, 0x193},
    {"ArrowLeft", SHIFT, 0x14B},
    {"\xC3\xA9", NONE, 0x82},          // é in code page 437
    {"\xE2\x82\xAC", NONE, '?'},       // € is not in it
    {"\xF0\x9F\x98\x80", NONE, '?'},   // nor is an emoji
};

TEST(DomKeys, KeysGiveThePcKeyCodes) {
    for (const KeyCase& c : KEY_CASES)
        EXPECT_EQ(browser::dom_key_code(c.key, c.held), c.code)
            << c.key << " shift " << c.held.shift << " ctrl " << c.held.ctrl << " alt " << c.held.alt;
}

// Zero stands for no keystroke at all. "Key-Name" and "F 13" are here because a hyphen or a space
// keeps them from passing as key names.
TEST(DomKeys, KeysThatGiveNothingGiveNoCode) {
    for (std::string_view key : {"Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "Dead",
                                 "Process", "", "Key-Name", "F 13"})
        EXPECT_EQ(browser::dom_key_code(key, NONE), 0) << key;
}

TEST(DomKeys, KeysThePcLacksAreStillKeystrokes) {
    // "escape" shows that names are matched by case: only "Escape" is the Esc key.
    for (std::string_view key : {"F13", "F24", "AudioVolumeUp", "MediaPlayPause", "ContextMenu", "Pause",
                                 "PrintScreen", "ScrollLock", "Unidentified", "escape"})
        EXPECT_EQ(browser::dom_key_code(key, NONE), pc::UNKNOWN_KEY) << key;
    EXPECT_EQ(browser::dom_key_code("F13", CTRL), pc::UNKNOWN_KEY);
}

TEST(DomKeys, MalformedOrCutCharactersGiveNoCode) {
    // In turn: a lead byte alone, one with a wrong follower, two overlong forms, the start of a
    // surrogate, a value past U+10FFFF, two bytes that cannot start a character, and two whole
    // characters in one key.
    for (std::string_view key : {"\xC3", "\xC3\x28", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0", "\xF4\x90\x80\x80",
                                 "\xFF", "\x80", "\xC3\xA9\xC3\xA9"})
        EXPECT_EQ(browser::dom_key_code(key, NONE), 0) << key;
    // Cuts characters of two, three and four bytes at each place short of their end.
    for (std::string_view whole : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"})
        for (std::size_t length = 1; length < whole.size(); ++length)
            EXPECT_EQ(browser::dom_key_code(whole.substr(0, length), NONE), 0) << length;
}

}  // namespace
