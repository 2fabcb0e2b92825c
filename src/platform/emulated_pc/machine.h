// The emulated PC as its hosts see it: which card is plugged in, and news
// of what the card shows. The program itself never sees this.
#pragma once

#include <functional>

#include "adapter_models.h"

namespace pc {

// Powers the machine on with this adapter in its text mode, memory cleared.
void install_adapter(AdapterKind kind);

// Called after every change between text and graphics display, with true when
// the card now shows graphics; the host display listens here.
void on_display_change(std::function<void(bool graphics)> listener);

}  // namespace pc
