// The emulated screen in the form screen readers take it.
#pragma once

#include <string>

#include "screen.h"

namespace browser {

// The lines of text on the screen, in the order they were drawn, one per
// line, written over `lines` (whose memory is reused from frame to frame).
void drawn_lines(const pc::Screen& screen, std::string& lines);

}  // namespace browser
