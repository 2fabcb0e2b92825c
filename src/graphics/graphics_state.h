// The library's own state: what was registered, the running driver and mode,
// and the current drawing settings. Internal to the graphics library.
#pragma once

#include <vector>

#include "driver_image.h"
#include "font_image.h"
#include "graphics.h"

struct registered_font {
    int number;
    stroke_font font;
};

struct text_settings {
    int font = DEFAULT_FONT;
    int direction = 0;
    int size = 1;
    int horizontal = LEFT_TEXT;
    int vertical = TOP_TEXT;
};

struct graphics_state {
    std::vector<driver_description> drivers;   // registered from memory
    std::vector<registered_font> fonts;
    unsigned font_registrations = 0;            // counts each font registered

    bool started = false;                       // a successful initgraph
    int saved_bios_mode = 0;                    // the text mode to go back to
    driver_description driver;                  // the running driver
    driver_mode mode;                           // its mode in use
    int adapter = 0;                            // the driver number detection gave
    int colour = 0;
    text_settings text;
};

// Not a static inside graphics(): nearly every operation asks for it,
// several times a saying, and each would check first whether it was made
// yet. Nothing uses the library before main.
extern graphics_state the_graphics;

inline graphics_state& graphics() { return the_graphics; }

// The registered font with this number, if any.
const stroke_font* find_font(int number);
