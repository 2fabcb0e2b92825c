// The emulated screen in the form screen readers take it.
#pragma once

#include <string>

#include "screen.h"

namespace browser {

// The lines of text on the screen, in the order they were drawn, one per line.
std::string drawn_lines(const pc::Screen& screen);

}  // namespace browser
