/*
 * Holds the library's one shared state and finds registered fonts by number.
 */
#include "graphics_state.h"

graphics_state the_graphics;

const stroke_font* find_font(int number) {
    for (const registered_font& entry : graphics().fonts)
        if (entry.number == number) return &entry.font;
    return nullptr;
}
