// Envelopes around a finished frame.
#pragma once

#include <string>
#include <string_view>

namespace term {

// Asks the terminal to show the frame at once, when all of it has arrived,
// so it never flickers; terminals without the mode ignore it.
std::string synchronized(std::string_view frame);
inline constexpr std::string_view END_SYNCHRONIZED = "\x1b[?2026l";

// Passes `bytes` through tmux to the terminal outside it (tmux needs
// `allow-passthrough` on): each ESC inside is doubled.
std::string tmux_passthrough(std::string_view bytes);

}  // namespace term
