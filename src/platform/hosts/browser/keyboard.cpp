#include "keyboard.h"

#include <cstdint>
#include <deque>
#include <vector>

#include "dom_keys.h"
#include "frame.h"
#include "key_codes.h"
#include "page.h"
#include "rgba_frame.h"
#include "screen.h"

namespace browser {

namespace {

struct Keyboard {
    std::deque<int> chars;              // console characters not yet taken
    std::vector<std::uint8_t> picture;  // reused from frame to frame
};

Keyboard& keyboard() {
    static Keyboard k;
    return k;
}

void present_screen(Keyboard& k) {
    const pc::Screen screen = pc::capture_screen();
    if (!screen.graphics) return;
    host::rgba_pixels(screen, k.picture);
    show_picture(k.picture, screen.width, screen.height);
    show_words(drawn_lines(screen));
}

void push_key(Keyboard& k, std::uint16_t key) {
    const pc::ConsoleChars chars = pc::console_chars(key);
    k.chars.insert(k.chars.end(), chars.chars.begin(), chars.chars.begin() + chars.count);
}

}  // namespace

int read_console_char() {
    Keyboard& k = keyboard();
    bool shown = false;
    while (k.chars.empty()) {
        if (!shown && !key_waiting()) {
            present_screen(k);
            shown = true;
        }
        const PageKey key = wait_for_key();
        if (const std::uint16_t code = dom_key_code(key.key, key.held)) push_key(k, code);
    }
    const int c = k.chars.front();
    k.chars.pop_front();
    return c;
}

}  // namespace browser
