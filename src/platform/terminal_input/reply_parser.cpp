/*
 * Turns the bytes of one terminal reply into a typed value. The introducer picks the branch:
 * control sequences are then sorted by private marker and final byte, while names and graphics
 * answers first lose their introducer and terminator. Each branch gives up with an empty
 * terminal_reply, which is monostate, at the first field it doesn't accept. Nothing is kept
 * between calls, and the views made on the way point into the caller's bytes until a name is
 * copied out.
 */
#include "reply_parser.h"

#include <cstddef>
#include <optional>

namespace term {
namespace {

constexpr std::string_view csi = "\x1b[";
constexpr std::string_view dcs = "\x1bP";
constexpr std::string_view apc = "\x1b_";
constexpr std::string_view st = "\x1b\\";
constexpr char st_8bit = '\x9c';

constexpr std::string_view xtversion_prefix = ">|";

constexpr int text_area_report = 4;
constexpr int cell_report = 6;
constexpr int size_report = 8;

std::optional<int> parse_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit also rules out overflow: value is at most 100000 before the
        // next digit, so it can't pass 1000009.
        if (value > max_reply_number) return std::nullopt;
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
        // With allow_empty, "62;" gives {62} and an empty text gives an empty list. Without it
        // both are refused, because parse_number rejects an empty field.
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
    // The introducer is cut off before the terminator is looked for, so the same bytes can't serve
    // as both.
    bytes.remove_prefix(introducer.size());
    if (bytes.ends_with(st)) {
        bytes.remove_suffix(st.size());
    } else if (bytes.ends_with(st_8bit)) {
        bytes.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    return bytes;
}

terminal_reply parse_private_control(std::string_view params, char final) {
    if (final == 'c') {
        std::optional<std::vector<int>> numbers = parse_numbers(params, true);
        // An empty parameter text passes parse_numbers with no numbers, so it has to be caught
        // here.
        if (!numbers || numbers->empty()) return {};
        device_attributes attributes{*numbers, false};
        for (int p : attributes.params) attributes.sixel = attributes.sixel || p == sixel_attribute;
        return attributes;
    }
    if (final == 'u') {
        std::optional<int> flags = parse_number(params);
        if (!flags) return {};
        return kitty_keyboard_flags{*flags};
    }
    return {};
}

terminal_reply parse_window_report(std::string_view params) {
    std::optional<std::vector<int>> numbers = parse_numbers(params, false);
    if (!numbers || numbers->size() != 3) return {};
    // The vertical measure comes first in all three reports: 4;600;800 becomes height 600, width
    // 800.
    const int first = (*numbers)[1], second = (*numbers)[2];
    if (first == 0 || second == 0) return {};
    switch ((*numbers)[0]) {
        case text_area_report: return text_area_pixels{first, second};
        case cell_report: return cell_pixels{first, second};
        case size_report: return size_cells{first, second};
        default: return {};
    }
}

terminal_reply parse_control(std::string_view bytes) {
    bytes.remove_prefix(csi.size());
    // A bare introducer leaves nothing, and back() needs at least one byte.
    if (bytes.empty()) return {};
    const char final = bytes.back();
    bytes.remove_suffix(1);
    if (bytes.starts_with('?')) return parse_private_control(bytes.substr(1), final);
    if (final == 't') return parse_window_report(bytes);
    return {};
}

// Terminal names are printable ASCII.
bool is_name_text(std::string_view name) {
    if (name.empty() || name.size() > max_terminal_name_length) return false;
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7E.
    for (char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

terminal_reply parse_name(std::string_view bytes) {
    std::optional<std::string_view> content = string_content(bytes, dcs);
    if (!content || !content->starts_with(xtversion_prefix)) return {};
    const std::string_view name = content->substr(xtversion_prefix.size());
    if (!is_name_text(name)) return {};
    return terminal_name{std::string(name)};
}

// "G key=value,key=value;message"; the image id must be among the keys.
terminal_reply parse_graphics(std::string_view bytes) {
    std::optional<std::string_view> content = string_content(bytes, apc);
    if (!content || !content->starts_with('G')) return {};
    const std::size_t semicolon = content->find(';');
    if (semicolon == std::string_view::npos) return {};
    // The count leaves out the 'G' at index 0. In "Gi=31;OK" the semicolon is at 5, so the keys
    // are the 4 characters "i=31" and the message is "OK".
    std::string_view keys = content->substr(1, semicolon - 1);
    const std::string_view message = content->substr(semicolon + 1);
    std::optional<int> id;
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        const std::string_view pair = keys.substr(0, comma);
        if (pair.size() < 2 || pair[1] != '=') return {};
        // Other keys are checked only for their "x=" shape. If i comes twice, the later number
        // counts.
        if (pair[0] == 'i') {
            id = parse_number(pair.substr(2));
            if (!id) return {};
        }
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
    }
    if (!id) return {};
    // An error message or another id still makes a graphics reply, with ok false; only a malformed
    // one or one without an id gives monostate.
    return kitty_graphics_ok{*id == kitty_probe_image_id && message == "OK"};
}

}  // namespace

terminal_reply parse_reply(std::string_view bytes) {
    if (bytes.starts_with(csi)) return parse_control(bytes);
    if (bytes.starts_with(dcs)) return parse_name(bytes);
    if (bytes.starts_with(apc)) return parse_graphics(bytes);
    return {};
}

}  // namespace term
