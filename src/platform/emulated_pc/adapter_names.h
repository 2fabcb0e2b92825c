// The adapters the emulated PC can carry, by the short names people choose
// them by (in the web page and the capture tool).
#pragma once

#include <optional>
#include <string_view>

#include "adapter_models.h"

namespace pc {

// The adapter of this name; nothing for a name of no adapter.
std::optional<AdapterKind> adapter_named(std::string_view name);

}  // namespace pc
