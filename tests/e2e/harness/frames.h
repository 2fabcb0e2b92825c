// The frames a program wrote to the terminal, as tests compare them. Each
// frame is wrapped in synchronized output.
#pragma once

#include <string_view>

namespace e2e {

inline constexpr std::string_view FRAME_START = "\x1b[?2026h", FRAME_END = "\x1b[?2026l";

// The last complete frame, both markers included; empty when there is none.
inline std::string_view last_frame(std::string_view output) {
    const std::size_t end = output.rfind(FRAME_END);
    if (end == std::string_view::npos) return {};
    const std::size_t start = output.rfind(FRAME_START, end);
    if (start == std::string_view::npos) return {};
    return output.substr(start, end + FRAME_END.size() - start);
}

// The sixel picture in a frame with the cursor move that places it: the
// part that depends on the saying and the terminal's size, not on the frame
// before (which decides how much around the picture is erased).
inline std::string_view placed_picture(std::string_view frame) {
    const std::size_t image = frame.rfind("\x1bP");
    if (image == std::string_view::npos || image == 0) return {};
    const std::size_t cursor = frame.rfind("\x1b[", image - 1);
    const std::size_t end = frame.find("\x1b\\", image);
    if (cursor == std::string_view::npos || end == std::string_view::npos) return {};
    return frame.substr(cursor, end + 2 - cursor);
}

// Every frame begun was ended before the next began (a frame cut off is
// ended by what follows it; ending one more time is harmless).
inline bool frames_whole(std::string_view output) {
    bool open = false;
    for (std::size_t at = output.find("\x1b[?2026"); at != std::string_view::npos; at = output.find("\x1b[?2026", at + 1)) {
        const bool start = output.substr(at).starts_with(FRAME_START);
        if (start && open) return false;
        open = start;
    }
    return !open;
}

}  // namespace e2e
