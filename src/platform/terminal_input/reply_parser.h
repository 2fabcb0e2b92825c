// Reads the replies a terminal gives to the detection queries. Each function
// takes the bytes of one reply event, as the input decoder delivers them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace term {

// The image id the kitty graphics query uses; its reply carries it back.
inline constexpr int kitty_probe_image_id = 31;

// Numbers beyond this in a reply are taken for garbage.
inline constexpr int max_reply_number = 100000;

// Longest terminal name taken from XTVERSION.
inline constexpr std::size_t max_terminal_name_length = 256;

// The device attribute that announces sixel graphics.
inline constexpr int sixel_attribute = 4;

struct device_attributes {      // DA1: ESC [ ? 63 ; 1 ; 2 ; 4 c
    std::vector<int> params;
    bool sixel = false;         // parameter 4

    friend bool operator==(const device_attributes&, const device_attributes&) = default;
};

struct terminal_name {          // XTVERSION: ESC P > | NAME ST
    std::string name;

    friend bool operator==(const terminal_name&, const terminal_name&) = default;
};

struct kitty_graphics_ok {      // ESC _ G i=31 ; OK ST
    bool ok = false;            // false: an error message, or another image id

    friend bool operator==(const kitty_graphics_ok&, const kitty_graphics_ok&) = default;
};

struct kitty_keyboard_flags {   // ESC [ ? FLAGS u
    int flags = 0;

    friend bool operator==(const kitty_keyboard_flags&, const kitty_keyboard_flags&) = default;
};

struct text_area_pixels {       // ESC [ 4 ; H ; W t
    int height = 0, width = 0;

    friend bool operator==(const text_area_pixels&, const text_area_pixels&) = default;
};

struct cell_pixels {            // ESC [ 6 ; H ; W t
    int height = 0, width = 0;

    friend bool operator==(const cell_pixels&, const cell_pixels&) = default;
};

struct size_cells {             // ESC [ 8 ; ROWS ; COLS t
    int rows = 0, cols = 0;

    friend bool operator==(const size_cells&, const size_cells&) = default;
};

using terminal_reply = std::variant<std::monostate, device_attributes, terminal_name, kitty_graphics_ok,
                                    kitty_keyboard_flags, text_area_pixels, cell_pixels, size_cells>;

// The value of one complete reply; monostate for anything malformed,
// truncated, out of bounds or not one of these replies.
terminal_reply parse_reply(std::string_view bytes);

}  // namespace term
