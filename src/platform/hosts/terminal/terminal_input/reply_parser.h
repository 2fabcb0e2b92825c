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
inline constexpr int KITTY_PROBE_IMAGE_ID = 31;

// Numbers beyond this in a reply are taken for garbage.
inline constexpr int MAX_REPLY_NUMBER = 100000;

// Longest terminal name taken from XTVERSION.
inline constexpr std::size_t MAX_TERMINAL_NAME_LENGTH = 256;

// The device attribute that announces sixel graphics.
inline constexpr int SIXEL_ATTRIBUTE = 4;

struct DeviceAttributes {      // DA1: ESC [ ? 63 ; 1 ; 2 ; 4 c
    std::vector<int> params;
    bool sixel = false;         // parameter 4

    friend bool operator==(const DeviceAttributes&, const DeviceAttributes&) = default;
};

struct TerminalName {          // XTVERSION: ESC P > | NAME ST
    std::string name;

    friend bool operator==(const TerminalName&, const TerminalName&) = default;
};

struct KittyGraphicsOk {      // ESC _ G i=31 ; OK ST
    bool ok = false;            // false: an error message, or another image id

    friend bool operator==(const KittyGraphicsOk&, const KittyGraphicsOk&) = default;
};

struct KittyKeyboardFlags {   // ESC [ ? FLAGS u
    int flags = 0;

    friend bool operator==(const KittyKeyboardFlags&, const KittyKeyboardFlags&) = default;
};

struct TextAreaPixels {       // ESC [ 4 ; H ; W t
    int height = 0, width = 0;

    friend bool operator==(const TextAreaPixels&, const TextAreaPixels&) = default;
};

struct CellPixels {            // ESC [ 6 ; H ; W t
    int height = 0, width = 0;

    friend bool operator==(const CellPixels&, const CellPixels&) = default;
};

struct SizeCells {             // ESC [ 8 ; ROWS ; COLS t
    int rows = 0, cols = 0;

    friend bool operator==(const SizeCells&, const SizeCells&) = default;
};

struct SixelLimit {            // XTSMGRAPHICS: ESC [ ? 2 ; STATUS ; W ; H S
    int width = 0, height = 0;   // the largest sixel image; 0: the terminal knows none

    friend bool operator==(const SixelLimit&, const SixelLimit&) = default;
};

using TerminalReply = std::variant<std::monostate, DeviceAttributes, TerminalName, KittyGraphicsOk,
                                    KittyKeyboardFlags, TextAreaPixels, CellPixels, SizeCells, SixelLimit>;

// The value of one complete reply; monostate for anything malformed,
// truncated, out of bounds or not one of these replies.
TerminalReply parse_reply(std::string_view bytes);

// The reply every terminal gives, and the last one asked for.
inline bool is_device_attributes(const TerminalReply& reply) { return std::holds_alternative<DeviceAttributes>(reply); }

}  // namespace term
