#include "sequence_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "pc_keys.h"

namespace term {
namespace {

using Kind = SequenceMeaning::Kind;

constexpr SequenceMeaning NOTHING{};
constexpr SequenceMeaning REPLY{Kind::reply, 0};
constexpr SequenceMeaning UNKNOWN{Kind::key, pc::UNKNOWN_KEY};

SequenceMeaning key(std::uint16_t code) { return {Kind::key, code}; }

// Parameters "a:b;c": each with its first two sub-parameters; empty ones are
// not present. Larger numbers saturate at NUMBER_LIMIT and match no key;
// more than MAX_PARAMS parameters are not valid.
constexpr int NUMBER_LIMIT = 9'999'999;
constexpr std::size_t MAX_PARAMS = 4;

struct Param {
    int value = 0;
    int sub = 0;
    bool present = false;
};

struct Params {
    std::array<Param, MAX_PARAMS> list{};
    std::size_t count = 0;
    bool valid = true;

    const Param& operator[](std::size_t i) const { return list[i]; }
};

Params parse_params(std::string_view text) {
    Params parsed;
    if (text.empty()) return parsed;
    parsed.count = 1;
    int field = 0;
    for (char c : text) {
        if (c == ';') {
            if (++parsed.count > MAX_PARAMS) return {.valid = false};
            field = 0;
        } else if (c == ':') {
            ++field;
        } else if (c >= '0' && c <= '9') {
            Param& current = parsed.list[parsed.count - 1];
            if (field == 0) current.present = true;
            if (field > 1) continue;
            int& number = field == 0 ? current.value : current.sub;
            number = std::min(NUMBER_LIMIT, number * 10 + (c - '0'));
        } else {
            return {.valid = false};
        }
    }
    return parsed;
}

// Modifier parameter: 1 + bits (1 Shift, 2 Alt, 4 Ctrl, higher bits are
// Super, Meta, lock keys: no PC counterpart).
constexpr int MAX_MODIFIER_PARAM = 256;

std::optional<pc::Modifiers> modifiers_from(const Param& p, bool alt) {
    if (p.value > MAX_MODIFIER_PARAM) return std::nullopt;
    const int bits = p.value > 1 ? p.value - 1 : 0;
    return pc::Modifiers{.shift = (bits & 1) != 0, .alt = alt || (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

std::optional<pc::Modifiers> modifiers_with(std::optional<pc::Modifiers> held, pc::Modifiers implied) {
    if (held) {
        held->shift = held->shift || implied.shift;
        held->ctrl = held->ctrl || implied.ctrl;
    }
    return held;
}

SequenceMeaning function_key(pc::PcKey k, std::optional<pc::Modifiers> held) {
    return held ? key(pc::function_key_code(k, *held)) : UNKNOWN;
}

// CSI and SS3 keys ending in a letter.
std::optional<pc::PcKey> letter_key(char final) {
    switch (final) {
        case 'A': return pc::PcKey::up;
        case 'B': return pc::PcKey::down;
        case 'C': return pc::PcKey::right;
        case 'D': return pc::PcKey::left;
        case 'E': case 'G': return pc::PcKey::begin;
        case 'F': return pc::PcKey::end;
        case 'H': return pc::PcKey::home;
        case 'P': return pc::PcKey::f1;
        case 'Q': return pc::PcKey::f2;
        case 'R': return pc::PcKey::f3;
        case 'S': return pc::PcKey::f4;
        case 'Z': return pc::PcKey::back_tab;
        default: return std::nullopt;
    }
}

// rxvt's lower-case finals: shifted cursor keys after CSI, Ctrl+cursor after SS3.
std::optional<pc::PcKey> rxvt_cursor_key(char final) {
    switch (final) {
        case 'a': return pc::PcKey::up;
        case 'b': return pc::PcKey::down;
        case 'c': return pc::PcKey::right;
        case 'd': return pc::PcKey::left;
        default: return std::nullopt;
    }
}

// CSI number ~. 25-34 are the VT220's F13-F20, which rxvt sends for Shift+F3 to Shift+F10.
struct NumberedKey {
    int number;
    pc::PcKey key;
    bool shifted;
};

constexpr int KITTY_KEYPAD_BEGIN = 57427;

constexpr std::array<NumberedKey, 29> NUMBERED_KEYS = {{
    {1, pc::PcKey::home, false},   {2, pc::PcKey::insert, false},   {3, pc::PcKey::del, false},
    {4, pc::PcKey::end, false},    {5, pc::PcKey::page_up, false},  {6, pc::PcKey::page_down, false},
    {7, pc::PcKey::home, false},   {8, pc::PcKey::end, false},      {11, pc::PcKey::f1, false},
    {12, pc::PcKey::f2, false},    {13, pc::PcKey::f3, false},      {14, pc::PcKey::f4, false},
    {15, pc::PcKey::f5, false},    {17, pc::PcKey::f6, false},      {18, pc::PcKey::f7, false},
    {19, pc::PcKey::f8, false},    {20, pc::PcKey::f9, false},      {21, pc::PcKey::f10, false},
    {23, pc::PcKey::f11, false},   {24, pc::PcKey::f12, false},     {25, pc::PcKey::f3, true},
    {26, pc::PcKey::f4, true},     {28, pc::PcKey::f5, true},       {29, pc::PcKey::f6, true},
    {31, pc::PcKey::f7, true},     {32, pc::PcKey::f8, true},       {33, pc::PcKey::f9, true},
    {34, pc::PcKey::f10, true},    {KITTY_KEYPAD_BEGIN, pc::PcKey::begin, false},
}};

const NumberedKey* find_numbered_key(int number) {
    auto found = std::find_if(NUMBERED_KEYS.begin(), NUMBERED_KEYS.end(),
                              [number](const NumberedKey& k) { return k.number == number; });
    return found == NUMBERED_KEYS.end() ? nullptr : &*found;
}

// Keypad keys in the kitty protocol's private-use code points.
constexpr int KITTY_KEYPAD_FIRST = 57399;
constexpr std::string_view KITTY_KEYPAD_TEXT = "0123456789./*-+\r=,";
constexpr std::array<pc::PcKey, 11> KITTY_KEYPAD_KEYS = {
    pc::PcKey::left, pc::PcKey::right,     pc::PcKey::up,   pc::PcKey::down,   pc::PcKey::page_up, pc::PcKey::page_down,
    pc::PcKey::home, pc::PcKey::end,       pc::PcKey::insert, pc::PcKey::del,  pc::PcKey::begin,
};

constexpr int UNICODE_LAST = 0x10FFFF;
constexpr int SURROGATE_FIRST = 0xD800, SURROGATE_LAST = 0xDFFF;
constexpr int PRIVATE_USE_FIRST = 0xE000, PRIVATE_USE_LAST = 0xF8FF;
constexpr int KITTY_RELEASE_EVENT = 3;

// A key given by its Unicode code point (kitty CSI u, xterm CSI 27;m;code ~).
// Codes that are no character (the kitty protocol's other private-use keys,
// surrogates, past U+10FFFF) are keys the PC does not have.
SequenceMeaning code_point_key(int code, std::optional<pc::Modifiers> held) {
    if (!held) return UNKNOWN;
    const int keypad = code - KITTY_KEYPAD_FIRST;
    if (keypad >= 0 && keypad < static_cast<int>(KITTY_KEYPAD_TEXT.size()))
        return key(pc::text_key_code(static_cast<unsigned char>(KITTY_KEYPAD_TEXT[keypad]), *held));
    const int keypad_key = keypad - static_cast<int>(KITTY_KEYPAD_TEXT.size());
    if (keypad >= 0 && keypad_key < static_cast<int>(KITTY_KEYPAD_KEYS.size()))
        return function_key(KITTY_KEYPAD_KEYS[keypad_key], held);
    if (code <= 0 || code > UNICODE_LAST) return UNKNOWN;
    if (code >= SURROGATE_FIRST && code <= SURROGATE_LAST) return UNKNOWN;
    if (code >= PRIVATE_USE_FIRST && code <= PRIVATE_USE_LAST) return UNKNOWN;
    return key(pc::text_key_code(static_cast<char32_t>(code), *held));
}

// A key release is a report, not a keystroke (and comes only when asked for).
SequenceMeaning kitty_key(const Params& p, bool alt) {
    if (p[1].sub == KITTY_RELEASE_EVENT) return NOTHING;
    if (p.count == 0 || p.count > 3 || !p[0].present) return UNKNOWN;
    return code_point_key(p[0].value, modifiers_from(p[1], alt));
}

constexpr int XTERM_OTHER_KEY = 27;  // CSI 27 ; modifiers ; code ~
// Bracketed paste wraps pasted text in CSI 200 ~ and CSI 201 ~: markers, not keys.
constexpr int PASTE_START = 200, PASTE_END = 201;

SequenceMeaning numbered_key_meaning(const Params& p, bool alt, pc::Modifiers implied) {
    if (p.count == 0 || !p[0].present) return UNKNOWN;
    if (p[0].value == PASTE_START || p[0].value == PASTE_END) return NOTHING;
    if (p[0].value == XTERM_OTHER_KEY && p.count == 3)
        return code_point_key(p[2].value, modifiers_from(p[1], alt));
    if (p.count > 2) return UNKNOWN;
    const NumberedKey* k = find_numbered_key(p[0].value);
    if (k == nullptr) return UNKNOWN;
    implied.shift = implied.shift || k->shifted;
    return function_key(k->key, modifiers_with(modifiers_from(p[1], alt), implied));
}

// CSI [1;]m letter, and the old CSI m letter.
SequenceMeaning letter_key_meaning(pc::PcKey k, const Params& p, bool alt) {
    if (p.count > 2) return UNKNOWN;
    if (p.count == 2 && p[0].present && p[0].value != 1) return UNKNOWN;
    return function_key(k, modifiers_from(p[p.count == 2 ? 1 : 0], alt));
}

bool is_private_marker(char c) { return c >= '<' && c <= '?'; }
bool is_parameter_text(char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; }

// Reports a terminal sends of its own accord, when a mode asks for them:
// focus in and out, mouse buttons, its terminal parameters.
constexpr std::string_view REPORT_FINALS = "IMOx";

}  // namespace

SequenceMeaning csi_meaning(std::string_view body, bool alt) {
    if (body.empty()) return NOTHING;
    const char final = body.back();
    const std::string_view head = body.substr(0, body.size() - 1);
    if (!head.empty() && is_private_marker(head.front())) return REPLY;
    // Keys carry numbers only; intermediate bytes ($ y, SP q) mark reports.
    if (!std::all_of(head.begin(), head.end(), is_parameter_text)) return NOTHING;
    if (REPORT_FINALS.find(final) != std::string_view::npos) return NOTHING;
    const Params p = parse_params(head);
    if (!p.valid) return UNKNOWN;
    switch (final) {
        case 't': case 'n': return REPLY;
        case 'c': return p.count == 0 ? function_key(pc::PcKey::right, modifiers_from({}, alt)) : REPLY;
        case 'R':
            if (p.count == 0 || (p.count == 2 && p[0].value == 1 && p[1].value >= 2))
                return letter_key_meaning(pc::PcKey::f3, p, alt);
            return REPLY;
        case 'u': return kitty_key(p, alt);
        case '~': return numbered_key_meaning(p, alt, {});
        case '$': return numbered_key_meaning(p, alt, {.shift = true});
        case '^': return numbered_key_meaning(p, alt, {.ctrl = true});
        case '@': return numbered_key_meaning(p, alt, {.shift = true, .ctrl = true});
        default: break;
    }
    if (auto k = rxvt_cursor_key(final)) return p.count == 0 ? function_key(*k, modifiers_from({}, alt)) : UNKNOWN;
    if (auto k = letter_key(final)) return letter_key_meaning(*k, p, alt);
    return UNKNOWN;
}

// SS3 keypad keys in application mode: M Enter, X =, j-y * + , - . / 0-9.
constexpr std::string_view SS3_KEYPAD_TEXT = "*+,-./0123456789";

SequenceMeaning ss3_meaning(std::string_view body, bool alt) {
    if (body.empty()) return NOTHING;
    const char final = body.back();
    const Params p = parse_params(body.substr(0, body.size() - 1));
    if (!p.valid) return UNKNOWN;
    const std::optional<pc::Modifiers> held = modifiers_from(p.count == 0 ? Param{} : p[p.count - 1], alt);
    if (auto k = letter_key(final)) return function_key(*k, held);
    if (auto k = rxvt_cursor_key(final)) return function_key(*k, modifiers_with(held, {.ctrl = true}));
    if (!held) return UNKNOWN;
    if (final == 'M') return key(pc::text_key_code(U'\r', *held));
    if (final == 'X') return key(pc::text_key_code(U'=', *held));
    if (final >= 'j' && final <= 'y')
        return key(pc::text_key_code(static_cast<unsigned char>(SS3_KEYPAD_TEXT[final - 'j']), *held));
    return UNKNOWN;
}

SequenceMeaning linux_function_key_meaning(char final, bool alt) {
    if (final < 'A' || final > 'E') return UNKNOWN;
    return function_key(static_cast<pc::PcKey>(static_cast<int>(pc::PcKey::f1) + (final - 'A')), modifiers_from({}, alt));
}

}  // namespace term

