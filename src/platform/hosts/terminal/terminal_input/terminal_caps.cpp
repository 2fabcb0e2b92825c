/*
 * Builds the single string of startup queries and reduces the parsed replies to one set of
 * capabilities. The two functions share no state: the caller sends the string, parses what comes
 * back and passes the results in, and any query left unanswered keeps its field's default.
 */
#include "terminal_caps.h"

#include <type_traits>

namespace term {

std::string detection_query() {
    // The id goes out as i=31 and comes back in the reply, which is how the parser recognises it;
    // a=q only asks, so no image is displayed.
    const std::string kitty_graphics =
        "\x1b_Gi=" + std::to_string(KITTY_PROBE_IMAGE_ID) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    // Add new queries before the last term: a reply arriving after the device attributes may come
    // too late to count.
    return kitty_graphics +
           "\x1b[>q"   // XTVERSION
           "\x1b[?u"   // kitty keyboard flags
           "\x1b[14t"  // text area in pixels
           "\x1b[16t"  // cell in pixels
           "\x1b[18t"  // size in cells
           "\x1b[?2;4;0S"  // the largest sixel image
           + std::string(DEVICE_ATTRIBUTES_QUERY);  // device attributes, last
}

TerminalCaps fold_replies(std::span<const TerminalReply> replies) {
    TerminalCaps caps;
    for (const TerminalReply& reply : replies) {
        std::visit(
            [&caps](const auto& value) {
                using type = std::decay_t<decltype(value)>;
                // A monostate matches no branch, so a malformed reply changes nothing.
                if constexpr (std::is_same_v<type, DeviceAttributes>) {
                    caps.sixel = value.sixel;
                } else if constexpr (std::is_same_v<type, TerminalName>) {
                    caps.name = value.name;
                } else if constexpr (std::is_same_v<type, KittyGraphicsOk>) {
                    caps.kitty_graphics = value.ok;
                } else if constexpr (std::is_same_v<type, KittyKeyboardFlags>) {
                    // The flags' value is ignored: even a reply of 0 shows that the protocol is
                    // understood.
                    caps.kitty_keyboard = true;
                } else if constexpr (std::is_same_v<type, TextAreaPixels>) {
                    caps.area_height = value.height;
                    caps.area_width = value.width;
                } else if constexpr (std::is_same_v<type, CellPixels>) {
                    caps.cell_height = value.height;
                    caps.cell_width = value.width;
                } else if constexpr (std::is_same_v<type, SizeCells>) {
                    caps.rows = value.rows;
                    caps.cols = value.cols;
                } else if constexpr (std::is_same_v<type, SixelLimit>) {
                    // A size limit alone does not set sixel; only attribute 4 does.
                    caps.sixel_max_width = value.width;
                    caps.sixel_max_height = value.height;
                }
            },
            reply);
    }
    return caps;
}

}  // namespace term
