// Powers on an emulated PC with an adapter and starts graphics on it as the
// programs do: drivers and the Triplex font registered, detection, initgraph.
#pragma once

#include <cstdint>
#include <span>

#include "machine.h"

// Registers `driver` (plus the Hercules driver) and the font; returns the
// driver number initgraph gave, negative when graphics did not start.
int start_graphics(pc::AdapterKind adapter, std::span<const std::uint8_t> driver);
