/*
 * Builds the one string that asks a terminal about its abilities, and folds the parsed answers
 * into a single terminal_caps. A question that gets no answer leaves its fields at their defaults.
 */
#include "terminal_caps.h"

#include <type_traits>

namespace term {

std::string detection_query() {
    const std::string kitty_graphics =
        "\x1b_Gi=" + std::to_string(kitty_probe_image_id) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    // Terminals answer in order and nearly all answer device attributes, so with that query last
    // its reply shows that the earlier ones have had their turn.
    return kitty_graphics +
           "\x1b[>q"   // XTVERSION
           "\x1b[?u"   // kitty keyboard flags
           "\x1b[14t"  // text area in pixels
           "\x1b[16t"  // cell in pixels
           "\x1b[18t"  // size in cells
           "\x1b[c";   // device attributes, last
}

// If two replies have the same type, the later one wins. Monostate matches no branch and changes
// nothing, and so would a new variant type until it gets a branch here.
terminal_caps fold_replies(std::span<const terminal_reply> replies) {
    terminal_caps caps;
    for (const terminal_reply& reply : replies) {
        std::visit(
            [&caps](const auto& value) {
                using type = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<type, device_attributes>) {
                    caps.sixel = value.sixel;
                } else if constexpr (std::is_same_v<type, terminal_name>) {
                    caps.name = value.name;
                } else if constexpr (std::is_same_v<type, kitty_graphics_ok>) {
                    caps.kitty_graphics = value.ok;
                } else if constexpr (std::is_same_v<type, kitty_keyboard_flags>) {
                    // Any answer shows that the protocol is known, even one with flags 0.
                    caps.kitty_keyboard = true;
                } else if constexpr (std::is_same_v<type, text_area_pixels>) {
                    caps.area_height = value.height;
                    caps.area_width = value.width;
                } else if constexpr (std::is_same_v<type, cell_pixels>) {
                    caps.cell_height = value.height;
                    caps.cell_width = value.width;
                } else if constexpr (std::is_same_v<type, size_cells>) {
                    caps.rows = value.rows;
                    caps.cols = value.cols;
                }
            },
            reply);
    }
    return caps;
}

}  // namespace term
