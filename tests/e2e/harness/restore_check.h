// Whether a program that ran on the harness's terminal gave it back as the
// user had it: the terminal's modes, the main screen, the cursor shown and
// (where it was pushed) the kitty keyboard popped.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "pty_session.h"

namespace e2e {

inline constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h", ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
inline constexpr std::string_view CURSOR_HIDDEN = "\x1b[?25l", CURSOR_SHOWN = "\x1b[?25h";
inline constexpr std::string_view KITTY_KEYBOARD_PUSH = "\x1b[>1u", KITTY_KEYBOARD_POP = "\x1b[<u";

inline bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
               std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

// What is not restored in the output from `since` on; empty when all is.
inline std::string restore_fault(const PtySession& session, std::size_t since) {
    const std::string_view after = std::string_view(session.output()).substr(since);
    if (!same_modes(session.modes(), session.initial_modes())) return "modes differ";
    if (after.find(ALTERNATE_SCREEN_OFF) == std::string_view::npos) return "alternate screen not left";
    if (after.find(CURSOR_SHOWN) == std::string_view::npos) return "cursor not shown";
    const bool pushed = session.output().find(KITTY_KEYBOARD_PUSH) != std::string::npos;
    const std::size_t pop = after.rfind(KITTY_KEYBOARD_POP);
    if (pushed && (pop == std::string_view::npos || pop > after.rfind(ALTERNATE_SCREEN_OFF)))
        return "kitty keyboard not popped before leaving the alternate screen";
    return {};
}

}  // namespace e2e
