// What the host learns about the terminal at start: the queries it sends in
// one write, and what the replies add up to.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reply_parser.h"

namespace term {

// Kitty graphics, XTVERSION, kitty keyboard, text area, cell and size
// reports, the largest sixel image (XTSMGRAPHICS, reading the maximum: the
// current value is the window's size, which would keep the picture small
// after the window grows), then device attributes: every terminal answers
// that last one, so its reply ends the wait.
std::string detection_query();

// Device attributes (DA1): every terminal answers it, after whatever it read
// before it.
inline constexpr std::string_view DEVICE_ATTRIBUTES_QUERY = "\x1b[c";

struct TerminalCaps {
    bool sixel = false;
    bool kitty_graphics = false;
    bool kitty_keyboard = false;
    std::string name;                       // empty: not told
    int area_height = 0, area_width = 0;    // pixels; 0: not told
    int cell_height = 0, cell_width = 0;    // pixels; 0: not told
    int rows = 0, cols = 0;                 // 0: not told
    int sixel_max_width = 0, sixel_max_height = 0;  // pixels; 0: no limit known

    friend bool operator==(const TerminalCaps&, const TerminalCaps&) = default;
};

// Folds the parsed replies, in the order received; a later reply of a kind
// replaces an earlier one.
TerminalCaps fold_replies(std::span<const TerminalReply> replies);

}  // namespace term
