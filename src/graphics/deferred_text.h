// Text goes into display memory only when the card is next used, so a
// saying replaced before anyone looked at it (keys typed ahead) costs no
// drawing. Clearing the screen drops the text still waiting.
#pragma once

#include <string>

#include "driver_image.h"
#include "font_image.h"
#include "text_scale.h"

// A string laid out for drawing: where its first glyph starts, the
// baseline, and the mode, font, scale and colour it is drawn with.
struct placed_text {
    driver_mode mode;
    stroke_font font;
    text_scale scale;
    int start = 0;
    int baseline = 0;
    int colour = 0;
    std::string text;
};

// Draws it now.
void draw_text(const placed_text& text);

// Queues `text` laid out as `layout` (its own text left empty) behind any
// text already waiting; all of it is drawn, in order, before the card's
// next use.
void defer_text(const placed_text& layout, const char* text);

// Forgets the waiting text, for a clear of the whole screen. The card's
// registers are left as drawing it would have left them.
void drop_deferred_text();
