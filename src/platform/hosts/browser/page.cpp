#include "page.h"

#include <emscripten.h>

#include <array>

namespace browser {

namespace {

// Longer than any key name the host knows; a longer one is cut and so
// matches no key.
constexpr int KEY_NAME_BYTES = 32;

// The page's side is the `page` object given to the module when it starts:
// see page/page.js. The picture is a view of the module's memory, good only
// while the call lasts: the page draws it at once. The host draws every frame
// in the same memory, so the view is made once and made again only when that
// memory moves or the screen's size changes.
EM_JS(void, page_show_picture, (const std::uint8_t* rgba, int width, int height), {
    let picture = Module.picture;
    if (!picture || picture.data.buffer !== HEAPU8.buffer || picture.data.byteOffset !== rgba ||
        picture.width !== width || picture.height !== height) {
        picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
        Module.picture = picture;
    }
    Module.page.showPicture(picture);
});

EM_JS(void, page_show_words, (const char* lines, int length), {
    Module.page.showWords(UTF8ToString(lines, length));
});

EM_JS(void, page_show_text_mode, (), { Module.page.showTextMode(); });

EM_JS(void, page_show_output, (const char* text, int length), { Module.page.showOutput(UTF8ToString(text, length)); });

EM_JS(void, page_show_exit, (int status), { Module.page.showExit(status); });

EM_ASYNC_JS(void, page_sleep_for_good, (), { await new Promise(() => {}); });

EM_JS(int, page_key_waiting, (), { return Module.page.keyWaiting() ? 1 : 0; });

EM_ASYNC_JS(void, page_wait_for_key, (char* key, int size, int* shift, int* ctrl, int* alt), {
    const event = await Module.page.nextKey();
    stringToUTF8(event.key, key, size);
    HEAP32[shift >> 2] = event.shiftKey ? 1 : 0;
    HEAP32[ctrl >> 2] = event.ctrlKey ? 1 : 0;
    HEAP32[alt >> 2] = event.altKey ? 1 : 0;
});

}  // namespace

void show_picture(std::span<const std::uint8_t> rgba, int width, int height) {
    page_show_picture(rgba.data(), width, height);
}

void show_words(std::string_view lines) { page_show_words(lines.data(), static_cast<int>(lines.size())); }

void show_text_mode() { page_show_text_mode(); }

void show_output(std::string_view text) { page_show_output(text.data(), static_cast<int>(text.size())); }

void show_exit(int status) { page_show_exit(status); }

void stop() {
    page_sleep_for_good();
    __builtin_unreachable();
}

bool key_waiting() { return page_key_waiting() != 0; }

PageKey wait_for_key() {
    std::array<char, KEY_NAME_BYTES> name{};
    int shift = 0, ctrl = 0, alt = 0;
    page_wait_for_key(name.data(), static_cast<int>(name.size()), &shift, &ctrl, &alt);
    return {name.data(), {.shift = shift != 0, .alt = alt != 0, .ctrl = ctrl != 0}};
}

}  // namespace browser
