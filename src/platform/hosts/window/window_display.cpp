/*
 * Keeps an SDL window showing the last captured screen. Data flows from the capture in
 * display.screen through display.rgba and display.scaled into the texture, which draw copies to
 * the window; refit redoes the later stages only when the picture's size has changed or
 * texture_current is false. Sizes come in two units, window units for SDL's window and mouse calls
 * and drawable pixels for the renderer, and drawable_ratio converts between them. open_display
 * must succeed before the drawing calls, and show_screen makes the window visible, after which
 * redraw and note_frame start to act.
 */
#include "window_display.h"

#include <algorithm>
#include <string_view>

#include "rgba_frame.h"

namespace window {
namespace {

// The size a text-mode screen (no picture) is given: the VGA's 640 pixels.
constexpr int TEXT_MODE_WIDTH = 640;

int screen_width(const pc::Screen& screen) { return screen.graphics ? screen.width : TEXT_MODE_WIDTH; }

// Drawable pixels per window unit as a fraction. The 1:1 default keeps the divisions by
// window_width valid when SDL reports no size.
struct DrawableRatio {
    int drawable_width = 1, window_width = 1;
};

// Only the widths enter the ratio; callers apply it to heights as well.
DrawableRatio drawable_ratio(const WindowDisplay& display) {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(display.renderer, &dw, &dh);
    SDL_GetWindowSize(display.window, &ww, &wh);
    if (dw <= 0 || ww <= 0) return {};
    return {dw, ww};
}

// The first size: the largest whole multiple of the screen that fits the
// usable area of the desktop the window is on, its frame included.
void size_for_desktop(WindowDisplay& display) {
    const int width = screen_width(display.screen);
    // This starting rectangle, one unscaled picture, is the room used if SDL cannot give the
    // usable bounds.
    SDL_Rect usable{0, 0, width, picture_height(width)};
    // SDL returns a negative index on failure; the first display is used then.
    const int index = std::max(0, SDL_GetWindowDisplayIndex(display.window));
    SDL_GetDisplayUsableBounds(index, &usable);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(display.window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    // Borders of zero leave this false, so note_frame tries again at a later window event.
    display.frame_known = top || left || bottom || right;
    const DrawableRatio ratio = drawable_ratio(display);
    // The scale is chosen in drawable pixels, so that one screen pixel covers a whole number of
    // them, then turned back into window units. At a 2:1 ratio, scale 4 of a 640-pixel screen is
    // 2560 drawable pixels, hence a window 1280 units wide.
    const int room_width = (usable.w - left - right) * ratio.drawable_width / ratio.window_width;
    const int room_height = (usable.h - top - bottom) * ratio.drawable_width / ratio.window_width;
    const int scale = largest_scale(room_width, room_height, width);
    const int window_width = scale * width * ratio.window_width / ratio.drawable_width;
    const int window_height = picture_height(scale * width) * ratio.window_width / ratio.drawable_width;
    const int minimum_width = width * ratio.window_width / ratio.drawable_width;
    SDL_SetWindowMinimumSize(display.window, minimum_width, picture_height(minimum_width));
    SDL_SetWindowSize(display.window, window_width, window_height);
    SDL_SetWindowPosition(display.window, SDL_WINDOWPOS_CENTERED_DISPLAY(index), SDL_WINDOWPOS_CENTERED_DISPLAY(index));
}

// Makes `scaled` and the texture fit the window's present size.
void refit(WindowDisplay& display) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(display.renderer, &width, &height);
    const PictureFit fit = fit_picture(width, height, screen_width(display.screen));
    if (!display.screen.graphics) {
        // Text mode has no pixels to scale, but the fit is still stored because track_pointer
        // reads it.
        display.fit = fit;
        return;
    }
    const bool same = fit.width == display.fit.width && fit.height == display.fit.height;
    // Stored before the early return: a resize may move the picture without changing its size, and
    // then the texture is reused at the new place.
    display.fit = fit;
    if (same && display.texture_current) return;
    scale_picture(display.rgba, display.screen.width, display.screen.height, fit, display.scaled);
    int texture_width = 0, texture_height = 0;
    if (display.texture) SDL_QueryTexture(display.texture, nullptr, nullptr, &texture_width, &texture_height);
    // A texture's size is fixed at creation, so a new size needs a new texture. Without a texture
    // both sizes stay 0.
    if (texture_width != fit.width || texture_height != fit.height) {
        if (display.texture) SDL_DestroyTexture(display.texture);
        display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            fit.width, fit.height);
    }
    if (display.texture) SDL_UpdateTexture(display.texture, nullptr, display.scaled.data(), fit.width * 4);
    // If creation failed this stays false, and the next draw tries again.
    display.texture_current = display.texture != nullptr;
}

void draw(WindowDisplay& display) {
    refit(display);
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // Clearing gives the black border around the picture, and the whole window in text mode.
    SDL_RenderClear(display.renderer);
    if (display.screen.graphics && display.texture) {
        const SDL_Rect place{display.fit.x, display.fit.y, display.fit.width, display.fit.height};
        SDL_RenderCopy(display.renderer, display.texture, nullptr, &place);
    }
    SDL_RenderPresent(display.renderer);
}

// SDL falls back on drivers that show nothing when it finds no display;
// those count only when asked for by name (SDL_VIDEODRIVER).
bool shows_nothing(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // SDL_GetHint also sees the environment variable. Any non-empty request accepts whichever
    // driver SDL started.
    if (asked && *asked) return false;
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool full_screen(const WindowDisplay& display) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so a non-zero result
    // covers both kinds of full screen.
    return (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace

bool open_display(WindowDisplay& display, const char* title, std::string& why) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (shows_nothing(driver)) {
        why = "SDL found no X11, Wayland or other display (only its " + std::string(driver) + " driver)";
        SDL_Quit();
        return false;
    }
    display.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, TEXT_MODE_WIDTH,
                                      picture_height(TEXT_MODE_WIDTH),
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (display.window) display.renderer = SDL_CreateRenderer(display.window, -1, 0);
    // The renderer stays null when the window could not be made, so this one test catches both
    // failures. The error text is copied before close_display makes further SDL calls.
    if (!display.renderer) {
        why = SDL_GetError();
        close_display(display);
        return false;
    }
    // Keys are taken as keys, not as text: no input method in between.
    SDL_StopTextInput();
    return true;
}

void show_screen(WindowDisplay& display) {
    pc::capture_screen(display.screen);
    if (display.screen.graphics) host::rgba_pixels(display.screen, display.rgba);
    // The fit may be unchanged while the pixels are new; without this reset refit would keep the
    // old picture.
    display.texture_current = false;
    if (!display.shown) {
        // The capture has to come first, since the size depends on the screen's width. Sizing
        // while still hidden keeps the window from appearing at its provisional size.
        size_for_desktop(display);
        SDL_ShowWindow(display.window);
        SDL_RaiseWindow(display.window);
        display.shown = true;
    }
    draw(display);
}

void note_frame(WindowDisplay& display) {
    // In full screen the window must not be resized; frame_known stays false, so the check resumes
    // after leaving it.
    if (!display.shown || display.frame_known || full_screen(display)) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(display.window, &top, &left, &bottom, &right) != 0) return;
    if (top || left || bottom || right) size_for_desktop(display);
}

void redraw(WindowDisplay& display) {
    if (display.shown) draw(display);
}

void forget_texture(WindowDisplay& display) { display.texture_current = false; }

void toggle_full_screen(WindowDisplay& display) {
    const bool leaving = full_screen(display);
    SDL_SetWindowFullscreen(display.window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (leaving) {
        // track_pointer does nothing outside full screen, so a cursor it had hidden would stay
        // hidden without this.
        SDL_ShowCursor(SDL_ENABLE);
        return;
    }
    int x = 0, y = 0;
    // The pointer may rest over the picture without moving, so its present position is applied at
    // once.
    SDL_GetMouseState(&x, &y);
    track_pointer(display, x, y);
}

void track_pointer(const WindowDisplay& display, int x, int y) {
    if (!full_screen(display)) return;
    const DrawableRatio ratio = drawable_ratio(display);
    // Mouse positions are in window units, the fit in drawable pixels. At 2:1, x = 500 becomes
    // 1000, which lies over a picture 2560 wide starting at 160 (160 to 2719).
    const int drawable_x = x * ratio.drawable_width / ratio.window_width;
    const int drawable_y = y * ratio.drawable_width / ratio.window_width;
    const PictureFit& fit = display.fit;
    const bool over = drawable_x >= fit.x && drawable_x < fit.x + fit.width && drawable_y >= fit.y &&
                      drawable_y < fit.y + fit.height;
    SDL_ShowCursor(over ? SDL_DISABLE : SDL_ENABLE);
}

// Destroys in reverse order of creation, as the texture belongs to the renderer and the renderer
// to the window. Nulling the pointers lets it run again at exit after a failed open_display has
// already called it.
void close_display(WindowDisplay& display) {
    if (display.texture) SDL_DestroyTexture(display.texture);
    if (display.renderer) SDL_DestroyRenderer(display.renderer);
    if (display.window) SDL_DestroyWindow(display.window);
    display.texture = nullptr;
    display.renderer = nullptr;
    display.window = nullptr;
    SDL_Quit();
}

}  // namespace window
