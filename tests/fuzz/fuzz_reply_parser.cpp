// Fuzzes the reply parser, on the data as one reply and on every reply the
// input decoder finds in the data: no crash, every value within its bounds,
// a reply cut short of its final byte never accepted, and the fold of all of
// them well formed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "input_decoder.h"
#include "reply_parser.h"
#include "terminal_caps.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

bool in_bounds(int n) { return n >= 0 && n <= term::max_reply_number; }
bool is_size(int n) { return n > 0 && n <= term::max_reply_number; }

void check_value(const term::terminal_reply& reply) {
    std::visit(
        [](const auto& value) {
            using type = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<type, term::device_attributes>) {
                bool sixel = false;
                require(!value.params.empty());
                for (int p : value.params) {
                    require(in_bounds(p));
                    sixel = sixel || p == term::sixel_attribute;
                }
                require(sixel == value.sixel);
            } else if constexpr (std::is_same_v<type, term::terminal_name>) {
                require(!value.name.empty() && value.name.size() <= term::max_terminal_name_length);
                for (char c : value.name) require(c >= 0x20 && c <= 0x7E);
            } else if constexpr (std::is_same_v<type, term::kitty_keyboard_flags>) {
                require(in_bounds(value.flags));
            } else if constexpr (std::is_same_v<type, term::text_area_pixels> ||
                                 std::is_same_v<type, term::cell_pixels>) {
                require(is_size(value.height) && is_size(value.width));
            } else if constexpr (std::is_same_v<type, term::size_cells>) {
                require(is_size(value.rows) && is_size(value.cols));
            }
        },
        reply);
}

term::terminal_reply parse_checked(std::string_view bytes) {
    term::terminal_reply reply = term::parse_reply(bytes);
    check_value(reply);
    if (!std::holds_alternative<std::monostate>(reply) && bytes.starts_with("\x1b["))
        require(std::holds_alternative<std::monostate>(term::parse_reply(bytes.substr(0, bytes.size() - 1))));
    return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    parse_checked(std::string_view(reinterpret_cast<const char*>(data), size));

    term::input_decoder decoder;
    std::vector<term::input_event> events;
    term::decode_input(decoder, std::span<const std::uint8_t>(data, size), events);
    std::vector<term::terminal_reply> replies;
    for (const term::input_event& event : events)
        if (event.type == term::input_event::kind::reply) replies.push_back(parse_checked(event.reply));

    const term::terminal_caps caps = term::fold_replies(replies);
    require(caps.name.size() <= term::max_terminal_name_length);
    require(in_bounds(caps.rows) && in_bounds(caps.cols));
    return 0;
}
