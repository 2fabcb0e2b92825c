// One keystroke of the program, as the benchmarks run it: a saying split and
// drawn on the emulated VGA, then, for a terminal form, the screen read back
// and encoded for the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "placement.h"

namespace bench {

enum class Form {
    unseen,         // split and draw a saying nobody sees: a key typed ahead
    capture,        // split, draw and read the screen back
    kitty,
    sixel,
    blocks_direct,  // sextants in 24-bit colour
    blocks_256,     // sextants in the 256-colour palette
    braille,        // braille dots in 24-bit colour
};

struct FormName {
    std::string_view name;
    Form form;
};

inline constexpr std::array<FormName, 7> FORMS{{{"unseen", Form::unseen},
                                                {"capture", Form::capture},
                                                {"kitty", Form::kitty},
                                                {"sixel", Form::sixel},
                                                {"blocks24", Form::blocks_direct},
                                                {"blocks256", Form::blocks_256},
                                                {"braille", Form::braille}}};

// Graphics on the emulated VGA in the standard edition's 640 x 480 mode or
// the Video Seven edition's 800 x 600, and back to text.
void start_graphics(bool video7);
void stop_graphics();

// Draws saying `index` and, unless `form` is unseen, reads the screen back
// and, unless it is capture, encodes it as frame number `frame` of a run;
// gives the bytes for the terminal. With `digest`, the frame's bytes are
// folded into it, so two builds can be shown to write the same frames; with
// `pictures` too, a kitty frame's decoded image is, so two builds can be
// shown to send the same pictures in other bytes.
std::size_t keystroke(int index, Form form, const term::Terminal& terminal, int frame, std::uint64_t* digest = nullptr,
                      bool pictures = false);

}  // namespace bench
