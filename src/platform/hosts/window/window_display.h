// The emulated PC's display as a window on the desktop: created hidden when
// the program starts (so a desktop that cannot show one is known before the
// program looks for its adapter), shown at the first picture at the largest
// whole multiple of the screen that fits the desktop's usable area, and
// redrawn only when there is something new, an expose or a resize.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture_fit.h"
#include "screen.h"

namespace window {

struct WindowDisplay {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool shown = false;
    bool frame_known = false;      // the first size took the window manager's frame off
    bool texture_current = false;  // the texture holds `scaled`
    pc::Screen screen;             // the screen last shown
    std::vector<std::uint8_t> rgba, scaled;
    PictureFit fit;
};

// Opens the window, hidden, titled `title`; on failure says why in `why`.
bool open_display(WindowDisplay& display, const char* title, std::string& why);

// Shows the adapter's screen as it is now (the window first, the first time).
void show_screen(WindowDisplay& display);

// The window manager tells the frame's size only after the window is
// mapped: once it does, the first size is made again with the frame taken off.
void note_frame(WindowDisplay& display);

// Draws the last screen again at the window's present size.
void redraw(WindowDisplay& display);

// The texture's content was lost (the renderer's device was reset).
void forget_texture(WindowDisplay& display);

void toggle_full_screen(WindowDisplay& display);

// The pointer moved to (x, y) in window coordinates: in full screen it
// hides over the picture.
void track_pointer(const WindowDisplay& display, int x, int y);

void close_display(WindowDisplay& display);

}  // namespace window
