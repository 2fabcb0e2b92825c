#include "window_keyboard.h"

#include "key_codes.h"
#include "sdl_keys.h"

namespace window {
namespace {

// A click or a tap is another saying, as a space would be.
constexpr std::uint16_t CLICK_KEY = ' ';

void push_key(WindowHost& host, std::uint16_t key) {
    const pc::ConsoleChars chars = pc::console_chars(key);
    host.chars.insert(host.chars.end(), chars.chars.begin(), chars.chars.begin() + chars.count);
}

void take_window_event(WindowHost& host, const SDL_WindowEvent& event) {
    note_frame(host.display);
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        redraw(host.display);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        redraw(host.display);
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        track_pointer(host.display, x, y);
        break;
    }
    default:
        break;
    }
}

void take_event(WindowHost& host, const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (toggles_full_screen(event.key.keysym)) {
            toggle_full_screen(host.display);
        } else if (const std::uint16_t code = pc_key_code(event.key.keysym)) {
            push_key(host, code);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        push_key(host, CLICK_KEY);
        break;
    case SDL_MOUSEMOTION:
        track_pointer(host.display, event.motion.x, event.motion.y);
        break;
    case SDL_QUIT:  // the window was closed: the program ends its own way
        push_key(host, pc::ESC_KEY);
        break;
    case SDL_WINDOWEVENT:
        take_window_event(host, event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        forget_texture(host.display);
        redraw(host.display);
        break;
    default:
        break;
    }
}

}  // namespace

int read_console_char(WindowHost& host) {
    bool shown = false;
    while (host.chars.empty()) {
        SDL_Event event;
        if (!SDL_PollEvent(&event)) {
            if (!shown) {
                show_screen(host.display);
                shown = true;
            }
            // Only an error ends the wait without an event; the window is
            // then as good as closed.
            if (!SDL_WaitEvent(&event)) event.type = SDL_QUIT;
        }
        take_event(host, event);
    }
    const int c = host.chars.front();
    host.chars.pop_front();
    return c;
}

}  // namespace window
