// The emulated PC keeps the program's lines of text with the screen they
// are on, for hosts that show the words instead of the pixels.
#include "text_report.h"

#include "adapter_state.h"

namespace pc {

void text_drawn(const DrawnText& text) {
    adapter_state().texts.push_back({text.x, text.baseline, text.height, text.colour, std::string(text.text)});
}

void screen_cleared() { adapter_state().texts.clear(); }

}  // namespace pc
