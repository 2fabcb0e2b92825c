// The web page around the emulated PC, as the host sees it: a canvas, a
// place for the program's standard output, and the keys the visitor types
// or taps. Only the browser host's entry talks to it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pc_keys.h"

namespace browser {

// A key as the page heard it: its key name or character (UTF-8) and the
// modifiers held.
struct PageKey {
    std::string key;
    pc::Modifiers held;
};

// Draws a picture of this many pixels (RGBA, row after row) on the canvas,
// at its own resolution.
void show_picture(std::span<const std::uint8_t> rgba, int width, int height);

// The words on the canvas, one line of text per line, for screen readers.
void show_words(std::string_view lines);

// The display went back to text mode: the canvas goes dark.
void show_text_mode();

// What the program wrote to standard output.
void show_output(std::string_view text);

// The run ended with this exit status.
void show_exit(int status);

// Ends the run: the program sleeps for good, and the page lets it go.
[[noreturn]] void stop();

// Whether the page holds a key the program has not taken yet.
bool key_waiting();

// The next key from the page: the program sleeps until there is one while
// the browser goes on (the page's events, painting).
PageKey wait_for_key();

}  // namespace browser
