// DOS keeps the local date and time; the runtime's clock counts seconds
// since the start of 1970, taking that date and time as UTC.
#pragma once

#include <cstdint>

#include "dos.h"

namespace real_pc {

std::int32_t seconds_since_1970(const DosDate& date, const DosTime& time);

}  // namespace real_pc
