// What the program's text says, beside the pixels it draws: the graphics
// library reports each line of text as it reaches display memory, and each
// clear of the screen, so a host that cannot show the pixels legibly can
// show the words. A PC with a real monitor has no use for it and ignores it.
#pragma once

#include <string_view>

namespace pc {

// A line of text as drawn: where its first character starts, its baseline,
// its height from cap line to descender in pixels, the palette entry it is
// drawn in, and its characters.
struct DrawnText {
    int x = 0;
    int baseline = 0;
    int height = 0;
    int colour = 0;
    std::string_view text;
};

// The line is now in display memory.
void text_drawn(const DrawnText& text);

// The whole screen was cleared: every line drawn before is gone.
void screen_cleared();

}  // namespace pc
