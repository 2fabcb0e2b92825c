/*
 * Translates the body of an escape sequence into a PC key code, a terminal reply or nothing. The
 * CSI and SS3 entry points split off the final byte, parse the numbers before it, and let the
 * final byte choose a key table. Modifiers travel as an optional: an impossible modifier number
 * becomes nullopt and turns the whole sequence into nothing. The alt argument is merged with
 * whatever the sequence itself says. The tables are constant and no state is kept, so calls may
 * come in any order.
 */
#include "sequence_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "pc_keys.h"

namespace term {
namespace {

using kind = sequence_meaning::kind;

constexpr sequence_meaning nothing{};
constexpr sequence_meaning reply{kind::reply, 0};

sequence_meaning key(std::uint16_t code) { return {kind::key, code}; }

// Parameters "a:b;c": each with its first two sub-parameters; empty ones are
// not present. Larger numbers saturate at number_limit and match no key.
constexpr int number_limit = 9'999'999;
constexpr std::size_t max_params = 4;

// A parameter left out reads as value 0 and sub 0, which the modifier code takes as no modifiers.
// That lets callers look at p[1] without checking count first.
struct param {
    int value = 0;
    int sub = 0;
    bool present = false;
};

struct params {
    std::array<param, max_params> list{};
    std::size_t count = 0;
    bool valid = true;

    const param& operator[](std::size_t i) const { return list[i]; }
};

// "97;5:3" gives two parameters, {97, 0} and {5, 3}. An empty text gives count 0, but a lone ";"
// gives two parameters that are not present.
params parse_params(std::string_view text) {
    params parsed;
    if (text.empty()) return parsed;
    parsed.count = 1;
    int field = 0;
    for (char c : text) {
        if (c == ';') {
            // This check comes before the next digit is stored, so list[count - 1] stays inside
            // the array.
            if (++parsed.count > max_params) return {.valid = false};
            field = 0;
        } else if (c == ':') {
            ++field;
        } else if (c >= '0' && c <= '9') {
            param& current = parsed.list[parsed.count - 1];
            if (field == 0) current.present = true;
            // Digits of a third or later sub-parameter are dropped without making the sequence
            // invalid.
            if (field > 1) continue;
            int& number = field == 0 ? current.value : current.sub;
            // The limit is applied at each digit, so the product stays below 100 million and fits
            // an int however long the number is.
            number = std::min(number_limit, number * 10 + (c - '0'));
        } else {
            return {.valid = false};
        }
    }
    return parsed;
}

// Modifier parameter: 1 + bits (1 Shift, 2 Alt, 4 Ctrl, higher bits are
// Super, Meta, lock keys: no PC counterpart).
constexpr int max_modifier_param = 256;

std::optional<modifiers> modifiers_from(const param& p, bool alt) {
    if (p.value > max_modifier_param) return std::nullopt;
    // 0 and 1 both mean no modifiers. 6 gives bits 5, so Shift and Ctrl; the highest accepted
    // value, 256, has all eight bits set.
    const int bits = p.value > 1 ? p.value - 1 : 0;
    return modifiers{.shift = (bits & 1) != 0, .alt = alt || (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

// Adds the modifiers that a final byte or table entry stands for. An invalid set stays invalid,
// and implied.alt is not looked at, since Alt is already merged in modifiers_from.
std::optional<modifiers> modifiers_with(std::optional<modifiers> held, modifiers implied) {
    if (held) {
        held->shift = held->shift || implied.shift;
        held->ctrl = held->ctrl || implied.ctrl;
    }
    return held;
}

sequence_meaning function_key(pc_key k, std::optional<modifiers> held) {
    return held ? key(function_key_code(k, *held)) : nothing;
}

// CSI and SS3 keys ending in a letter.
std::optional<pc_key> letter_key(char final) {
    switch (final) {
        case 'A': return pc_key::up;
        case 'B': return pc_key::down;
        case 'C': return pc_key::right;
        case 'D': return pc_key::left;
        case 'E': case 'G': return pc_key::begin;
        case 'F': return pc_key::end;
        case 'H': return pc_key::home;
        case 'P': return pc_key::f1;
        case 'Q': return pc_key::f2;
        case 'R': return pc_key::f3;
        case 'S': return pc_key::f4;
        case 'Z': return pc_key::back_tab;
        default: return std::nullopt;
    }
}

// rxvt's lower-case finals: shifted cursor keys after CSI, Ctrl+cursor after SS3.
std::optional<pc_key> rxvt_cursor_key(char final) {
    switch (final) {
        case 'a': return pc_key::up;
        case 'b': return pc_key::down;
        case 'c': return pc_key::right;
        case 'd': return pc_key::left;
        default: return std::nullopt;
    }
}

// CSI number ~. 25-34 are the VT220's F13-F20, which rxvt sends for Shift+F3 to Shift+F10.
struct numbered_key {
    int number;
    pc_key key;
    // When true, Shift is added to whatever modifiers the sequence carries.
    bool shifted;
};

constexpr int kitty_keypad_begin = 57427;

constexpr std::array<numbered_key, 29> numbered_keys = {{
    {1, pc_key::home, false},   {2, pc_key::insert, false},   {3, pc_key::del, false},
    {4, pc_key::end, false},    {5, pc_key::page_up, false},  {6, pc_key::page_down, false},
    {7, pc_key::home, false},   {8, pc_key::end, false},      {11, pc_key::f1, false},
    {12, pc_key::f2, false},    {13, pc_key::f3, false},      {14, pc_key::f4, false},
    {15, pc_key::f5, false},    {17, pc_key::f6, false},      {18, pc_key::f7, false},
    {19, pc_key::f8, false},    {20, pc_key::f9, false},      {21, pc_key::f10, false},
    {23, pc_key::f11, false},   {24, pc_key::f12, false},     {25, pc_key::f3, true},
    {26, pc_key::f4, true},     {28, pc_key::f5, true},       {29, pc_key::f6, true},
    {31, pc_key::f7, true},     {32, pc_key::f8, true},       {33, pc_key::f9, true},
    {34, pc_key::f10, true},    {kitty_keypad_begin, pc_key::begin, false},
}};

// The result points into the constant table, so it stays valid; null means the number has no
// entry.
const numbered_key* find_numbered_key(int number) {
    auto found = std::find_if(numbered_keys.begin(), numbered_keys.end(),
                              [number](const numbered_key& k) { return k.number == number; });
    return found == numbered_keys.end() ? nullptr : &*found;
}

// Keypad keys in the kitty protocol's private-use code points.
constexpr int kitty_keypad_first = 57399;
// Indexed by the distance from kitty_keypad_first, with kitty_keypad_keys following on directly.
// The order and length of both tables are therefore part of the mapping: an entry added here would
// shift all the keys after it.
constexpr std::string_view kitty_keypad_text = "0123456789./*-+\r=,";
constexpr std::array<pc_key, 11> kitty_keypad_keys = {
    pc_key::left, pc_key::right,     pc_key::up,   pc_key::down,   pc_key::page_up, pc_key::page_down,
    pc_key::home, pc_key::end,       pc_key::insert, pc_key::del,  pc_key::begin,
};

constexpr int unicode_last = 0x10FFFF;
constexpr int surrogate_first = 0xD800, surrogate_last = 0xDFFF;
constexpr int private_use_first = 0xE000, private_use_last = 0xF8FF;
constexpr int kitty_release_event = 3;

// A key given by its Unicode code point (kitty CSI u, xterm CSI 27;m;code ~).
sequence_meaning code_point_key(int code, std::optional<modifiers> held) {
    if (!held) return nothing;
    // 57399 gives 0 and so the text '0'. 57417 gives 18, just past the 18 text characters, so
    // keypad_key is 0 and the key is left.
    const int keypad = code - kitty_keypad_first;
    if (keypad >= 0 && keypad < static_cast<int>(kitty_keypad_text.size()))
        return key(text_key_code(static_cast<unsigned char>(kitty_keypad_text[keypad]), *held));
    const int keypad_key = keypad - static_cast<int>(kitty_keypad_text.size());
    // keypad_key is negative for codes below the keypad range as well, so keypad is tested again
    // to keep the index valid.
    if (keypad >= 0 && keypad_key < static_cast<int>(kitty_keypad_keys.size()))
        return function_key(kitty_keypad_keys[keypad_key], held);
    if (code <= 0 || code > unicode_last) return nothing;
    if (code >= surrogate_first && code <= surrogate_last) return nothing;
    // The keypad codes lie inside this range too, so they must be handled before it is refused.
    if (code >= private_use_first && code <= private_use_last) return nothing;
    return key(text_key_code(static_cast<char32_t>(code), *held));
}

sequence_meaning kitty_key(const params& p, bool alt) {
    // Only the first parameter has to be present: "97u" is a plain a, and "97;5u" is the same key
    // with Ctrl.
    if (p.count == 0 || p.count > 3 || !p[0].present) return nothing;
    // The event type is the sub-parameter of the modifiers, as in "97;1:3u". Releases are dropped
    // so that one key press doesn't count twice.
    if (p[1].sub == kitty_release_event) return nothing;
    return code_point_key(p[0].value, modifiers_from(p[1], alt));
}

constexpr int xterm_other_key = 27;  // CSI 27 ; modifiers ; code ~

sequence_meaning numbered_key_meaning(const params& p, bool alt, modifiers implied) {
    if (p.count == 0 || !p[0].present) return nothing;
    // "27;5;13~" is Ctrl with code point 13: here the key is in the third parameter, not the
    // first. It must be tested before the limit of two parameters below.
    if (p[0].value == xterm_other_key && p.count == 3)
        return code_point_key(p[2].value, modifiers_from(p[1], alt));
    if (p.count > 2) return nothing;
    const numbered_key* k = find_numbered_key(p[0].value);
    if (k == nullptr) return nothing;  // so do the bracketed paste markers, 200 and 201
    // "25~" becomes Shift+F3 this way, and "25^" becomes Shift+Ctrl+F3.
    implied.shift = implied.shift || k->shifted;
    return function_key(k->key, modifiers_with(modifiers_from(p[1], alt), implied));
}

// CSI [1;]m letter, and the old CSI m letter.
sequence_meaning letter_key_meaning(pc_key k, const params& p, bool alt) {
    if (p.count > 2) return nothing;
    // "1;5A" and ";5A" are both Ctrl+up, but "2;5A" is no key.
    if (p.count == 2 && p[0].present && p[0].value != 1) return nothing;
    // A single parameter is itself the modifier, so "5A" is Ctrl+up as well. With none, p[0] holds
    // the default and gives no modifiers.
    return function_key(k, modifiers_from(p[p.count == 2 ? 1 : 0], alt));
}

bool is_private_marker(char c) { return c >= '<' && c <= '?'; }

}  // namespace

sequence_meaning csi_meaning(std::string_view body, bool alt) {
    if (body.empty()) return nothing;
    const char final = body.back();
    const std::string_view head = body.substr(0, body.size() - 1);
    // This comes before parse_params, which would call the marker invalid and lose the reply.
    if (!head.empty() && is_private_marker(head.front())) return reply;
    const params p = parse_params(head);
    if (!p.valid) return nothing;
    switch (final) {
        case 't': case 'n': return reply;
        // A bare c is the rxvt cursor key; with parameters it is a report. The case has to stand
        // here, ahead of the rxvt lookup below.
        case 'c': return p.count == 0 ? function_key(pc_key::right, modifiers_from({}, alt)) : reply;
        case 'R':
            // F3 and the cursor position report share this final. "R" and "1;5R" are read as F3,
            // the second with Ctrl, while "12;40R" and "1;1R" are replies.
            if (p.count == 0 || (p.count == 2 && p[0].value == 1 && p[1].value >= 2))
                return letter_key_meaning(pc_key::f3, p, alt);
            return reply;
        case 'u': return kitty_key(p, alt);
        case '~': return numbered_key_meaning(p, alt, {});
        // rxvt shows modifiers by the final byte in place of '~': "3$" is Shift+Delete, "3^" is
        // Ctrl+Delete and "3@" has both.
        case '$': return numbered_key_meaning(p, alt, {.shift = true});
        case '^': return numbered_key_meaning(p, alt, {.ctrl = true});
        case '@': return numbered_key_meaning(p, alt, {.shift = true, .ctrl = true});
        default: break;
    }
    if (auto k = rxvt_cursor_key(final)) return p.count == 0 ? function_key(*k, modifiers_from({}, alt)) : nothing;
    if (auto k = letter_key(final)) return letter_key_meaning(*k, p, alt);
    return nothing;
}

// SS3 keypad keys in application mode: M Enter, X =, j-y * + , - . / 0-9.
constexpr std::string_view ss3_keypad_text = "*+,-./0123456789";

sequence_meaning ss3_meaning(std::string_view body, bool alt) {
    if (body.empty()) return nothing;
    const char final = body.back();
    const params p = parse_params(body.substr(0, body.size() - 1));
    if (!p.valid) return nothing;
    // The last parameter is the modifier, so "5P" and "1;5P" both mean Ctrl+F1.
    const std::optional<modifiers> held = modifiers_from(p.count == 0 ? param{} : p[p.count - 1], alt);
    if (auto k = letter_key(final)) return function_key(*k, held);
    if (auto k = rxvt_cursor_key(final)) return function_key(*k, modifiers_with(held, {.ctrl = true}));
    // function_key copes with an invalid set itself, but the text keys below dereference held.
    if (!held) return nothing;
    if (final == 'M') return key(text_key_code(U'\r', *held));
    if (final == 'X') return key(text_key_code(U'=', *held));
    // The 16 letters from j to y match the 16 characters of the table in order: 'p' is 6 places
    // after 'j' and gives '0'.
    if (final >= 'j' && final <= 'y')
        return key(text_key_code(static_cast<unsigned char>(ss3_keypad_text[final - 'j']), *held));
    return nothing;
}

// Maps A to E onto F1 to F5 by adding to the enum value, so pc_key must keep f1 to f5 consecutive:
// 'C' is f1 + 2, which is F3.
sequence_meaning linux_function_key_meaning(char final, bool alt) {
    if (final < 'A' || final > 'E') return nothing;
    return function_key(static_cast<pc_key>(static_cast<int>(pc_key::f1) + (final - 'A')), modifiers_from({}, alt));
}

}  // namespace term

