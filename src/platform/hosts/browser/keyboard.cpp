#include "keyboard.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dom_keys.h"
#include "frame.h"
#include "key_codes.h"
#include "page.h"
#include "rgba_frame.h"
#include "screen.h"

namespace browser {

namespace {

// The screen, its pixels and its words keep their memory from frame to
// frame: a frame like the last one is shown without allocating.
struct Keyboard {
    std::deque<int> chars;  // console characters not yet taken
    pc::Screen screen;
    std::vector<std::uint8_t> picture;
    std::string words;
};

Keyboard& keyboard() {
    static Keyboard k;
    return k;
}

void present_screen(Keyboard& k) {
    pc::capture_screen(k.screen);
    if (!k.screen.graphics) return;
    host::rgba_pixels(k.screen, k.picture);
    show_picture(k.picture, k.screen.width, k.screen.height);
    drawn_lines(k.screen, k.words);
    show_words(k.words);
}

// A key can give several characters; those the current read does not take stay queued for the next
// reads.
void push_key(Keyboard& k, std::uint16_t key) {
    const pc::ConsoleChars chars = pc::console_chars(key);
    k.chars.insert(k.chars.end(), chars.chars.begin(), chars.chars.begin() + chars.count);
}

}  // namespace

int read_console_char() {
    Keyboard& k = keyboard();
    bool shown = false;
    while (k.chars.empty()) {
        // One read shows the screen at most once, even if the keys that follow give code 0 and the
        // loop goes on waiting.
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
