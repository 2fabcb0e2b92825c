/*
 * Turns the bytes of one terminal reply into a typed value. parse_reply chooses a branch by the
 * introducer; control sequences are then told apart by a leading '?' and their final byte, while
 * string replies first lose their introducer and terminator. The helpers report a bad field as
 * nullopt, and their callers turn that into an empty TerminalReply, so a half-read value never
 * gets out. Nothing is kept between calls. The views point into the caller's bytes, and the
 * terminal name is copied out of them before it is returned.
 */
#include "reply_parser.h"

#include <cstddef>
#include <optional>

namespace term {
namespace {

constexpr std::string_view CSI = "\x1b[";
constexpr std::string_view DCS = "\x1bP";
constexpr std::string_view APC = "\x1b_";
constexpr std::string_view ST = "\x1b\\";
constexpr char ST_8BIT = '\x9c';

constexpr std::string_view XTVERSION_PREFIX = ">|";

// XTSMGRAPHICS: the item asked about (sixel geometry) and the status of success.
constexpr int SIXEL_GEOMETRY_ITEM = 2;
constexpr int GRAPHICS_STATUS_OK = 0;

constexpr int TEXT_AREA_REPORT = 4;
constexpr int CELL_REPORT = 6;
constexpr int SIZE_REPORT = 8;

// Accepts digits only, so a sign, a space or an empty field gives nullopt; leading zeros are
// allowed.
std::optional<int> parse_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the value can't overflow: it is at most 100000 before the
        // next step, which makes at most 1000009.
        if (value > MAX_REPLY_NUMBER) return std::nullopt;
    }
    return value;
}

// "1;2;3": numbers separated by ';'. Empty fields are skipped when allowed
// (kitty's DA1 ends "62;").
std::optional<std::vector<int>> parse_numbers(std::string_view text, bool allow_empty) {
    std::vector<int> numbers;
    while (true) {
        const std::size_t end = text.find(';');
        const std::string_view field = text.substr(0, end);
        // With allow_empty, "62;" gives {62} and an empty text gives an empty list. Without it,
        // the empty field reaches parse_number and fails the whole list.
        if (!field.empty() || !allow_empty) {
            std::optional<int> number = parse_number(field);
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        if (end == std::string_view::npos) return numbers;
        text.remove_prefix(end + 1);
    }
}

// The text of a string reply between its introducer and ST.
std::optional<std::string_view> string_content(std::string_view bytes, std::string_view introducer) {
    if (!bytes.starts_with(introducer)) return std::nullopt;
    bytes.remove_prefix(introducer.size());
    // The introducer is already gone here, so its own bytes can't be taken for part of the
    // terminator. A text with neither form of terminator counts as cut off and is refused.
    if (bytes.ends_with(ST)) {
        bytes.remove_suffix(ST.size());
    } else if (bytes.ends_with(ST_8BIT)) {
        bytes.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    return bytes;
}

// "2;0;W;H" gives the largest sixel image; any other status says there is
// no answer (the item is not known, or cannot be read).
TerminalReply parse_graphics_attribute(std::string_view params) {
    std::optional<std::vector<int>> numbers = parse_numbers(params, false);
    if (!numbers || numbers->size() < 2 || (*numbers)[0] != SIXEL_GEOMETRY_ITEM) return {};
    // A refusal still yields a value, 0 by 0, so the caller can tell it from a malformed reply. It
    // is tested before the length because such a reply need not carry a size.
    if ((*numbers)[1] != GRAPHICS_STATUS_OK) return SixelLimit{};
    // A zero size with a good status is refused, since 0 in SixelLimit stands for no known limit.
    if (numbers->size() != 4 || (*numbers)[2] == 0 || (*numbers)[3] == 0) return {};
    return SixelLimit{(*numbers)[2], (*numbers)[3]};
}

TerminalReply parse_private_control(std::string_view params, char final) {
    if (final == 'c') {
        std::optional<std::vector<int>> numbers = parse_numbers(params, true);
        // Skipping empty fields can leave no number at all, as in "?c", and that is not taken as
        // an answer.
        if (!numbers || numbers->empty()) return {};
        DeviceAttributes attributes{*numbers, false};
        for (int p : attributes.params) attributes.sixel = attributes.sixel || p == SIXEL_ATTRIBUTE;
        return attributes;
    }
    if (final == 'u') {
        std::optional<int> flags = parse_number(params);
        if (!flags) return {};
        return KittyKeyboardFlags{*flags};
    }
    if (final == 'S') return parse_graphics_attribute(params);
    return {};
}

TerminalReply parse_window_report(std::string_view params) {
    std::optional<std::vector<int>> numbers = parse_numbers(params, false);
    // Exactly three numbers: the kind of report, then height before width (or rows before
    // columns). "4;600;800" becomes a text area 600 high and 800 wide.
    if (!numbers || numbers->size() != 3) return {};
    const int first = (*numbers)[1], second = (*numbers)[2];
    if (first == 0 || second == 0) return {};
    switch ((*numbers)[0]) {
        case TEXT_AREA_REPORT: return TextAreaPixels{first, second};
        case CELL_REPORT: return CellPixels{first, second};
        case SIZE_REPORT: return SizeCells{first, second};
        default: return {};
    }
}

TerminalReply parse_control(std::string_view bytes) {
    // Relies on parse_reply having matched CSI already; the prefix is not checked again.
    bytes.remove_prefix(CSI.size());
    if (bytes.empty()) return {};
    const char final = bytes.back();
    bytes.remove_suffix(1);
    // The final byte is off before this test, so a lone "?" after CSI leaves nothing to match and
    // ends as no reply.
    if (bytes.starts_with('?')) return parse_private_control(bytes.substr(1), final);
    if (final == 't') return parse_window_report(bytes);
    return {};
}

// Terminal names are printable ASCII.
bool is_name_text(std::string_view name) {
    if (name.empty() || name.size() > MAX_TERMINAL_NAME_LENGTH) return false;
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative, so below
    // 0x20, or above 0x7E.
    for (char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

TerminalReply parse_name(std::string_view bytes) {
    std::optional<std::string_view> content = string_content(bytes, DCS);
    if (!content || !content->starts_with(XTVERSION_PREFIX)) return {};
    const std::string_view name = content->substr(XTVERSION_PREFIX.size());
    if (!is_name_text(name)) return {};
    return TerminalName{std::string(name)};
}

// "G key=value,key=value;message"; the image id must be among the keys.
TerminalReply parse_graphics(std::string_view bytes) {
    std::optional<std::string_view> content = string_content(bytes, APC);
    if (!content || !content->starts_with('G')) return {};
    const std::size_t semicolon = content->find(';');
    if (semicolon == std::string_view::npos) return {};
    // The 'G' sits at index 0, so the semicolon is at 1 or later and the length can't wrap. In
    // "Gi=31;OK" it is at 5, which leaves the four characters "i=31".
    std::string_view keys = content->substr(1, semicolon - 1);
    const std::string_view message = content->substr(semicolon + 1);
    std::optional<int> id;
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        const std::string_view pair = keys.substr(0, comma);
        if (pair.size() < 2 || pair[1] != '=') return {};
        // Other keys need only the one-letter "k=" form and their values are ignored. If 'i' comes
        // twice, the last one counts.
        if (pair[0] == 'i') {
            id = parse_number(pair.substr(2));
            if (!id) return {};
        }
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
    }
    if (!id) return {};
    // A well-formed reply with an error text or another id is still an answer, with ok false, and
    // not an empty reply.
    return KittyGraphicsOk{*id == KITTY_PROBE_IMAGE_ID && message == "OK"};
}

}  // namespace

TerminalReply parse_reply(std::string_view bytes) {
    if (bytes.starts_with(CSI)) return parse_control(bytes);
    if (bytes.starts_with(DCS)) return parse_name(bytes);
    if (bytes.starts_with(APC)) return parse_graphics(bytes);
    return {};
}

}  // namespace term
