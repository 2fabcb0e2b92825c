// The emulated PC as its hosts see it: which card is plugged in, and news
// of what the card shows. The program itself never sees this.
#pragma once

#include <functional>

namespace pc {

// The kinds of display adapter the emulated PC can carry. The VGA carries
// the Video Seven BIOS extension (its 800 x 600, 16-colour mode); the plain
// VGA is the same card without it.
enum class AdapterKind { none, cga, ega, ega64, ega_mono, hercules, vga, plain_vga };

// Powers the machine on with this adapter in its text mode, memory cleared.
void install_adapter(AdapterKind kind);

// Called after every change between text and graphics display, with true when
// the card now shows graphics; the host display listens here.
void on_display_change(std::function<void(bool graphics)> listener);

}  // namespace pc
