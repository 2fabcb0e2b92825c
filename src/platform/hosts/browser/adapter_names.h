// The adapters a visitor can plug into the emulated PC, by the names the
// page uses for them (the same as the capture tool's).
#pragma once

#include <optional>
#include <string_view>

#include "machine.h"

namespace browser {

// The adapter of this name; nothing for a name the page does not offer.
std::optional<pc::AdapterKind> adapter_named(std::string_view name);

}  // namespace browser
