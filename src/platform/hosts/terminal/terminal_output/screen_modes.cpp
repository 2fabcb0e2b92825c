#include "screen_modes.h"

#include <string_view>

namespace term {

namespace {

constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h", ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
constexpr std::string_view CURSOR_HIDDEN = "\x1b[?25l", CURSOR_SHOWN = "\x1b[?25h";
constexpr std::string_view KITTY_KEYBOARD_PUSH = "\x1b[>1u", KITTY_KEYBOARD_POP = "\x1b[<u";
constexpr std::string_view KITTY_DELETE_ALL_IMAGES = "\x1b_Ga=d,d=A,q=2\x1b\\";
constexpr std::string_view CURSOR_HOME_AND_ERASE = "\x1b[H\x1b[2J";

}  // namespace

ScreenModes screen_modes(const Presentation& presentation, bool kitty_keyboard) {
    ScreenModes modes;
    modes.screen += ALTERNATE_SCREEN_ON;
    modes.screen += CURSOR_HIDDEN;
    if (kitty_keyboard) modes.keyboard += KITTY_KEYBOARD_PUSH;

    // A frame cut off (by a signal, or by the Esc that ends the program) is
    // closed before anything else.
    modes.leave += close_cut_frame(presentation);
    if (presentation.protocol == Protocol::kitty) modes.leave += KITTY_DELETE_ALL_IMAGES;
    if (kitty_keyboard) modes.leave += KITTY_KEYBOARD_POP;
    modes.leave += CURSOR_SHOWN;
    // Erased in the terminal's own colours before the alternate screen is
    // left: unseen where there is one, and where there is none (GNU screen
    // by default) the last saying does not stay under the shell's prompt.
    modes.leave += CURSOR_HOME_AND_ERASE;
    modes.leave += ALTERNATE_SCREEN_OFF;
    return modes;
}

}  // namespace term
