// Checks that the sayings and colours a run showed are the ones its clock
// decides: the index draw first, the colour draw second, in every pass.
#pragma once

#include <cstdint>
#include <string>

#include "session.h"

// Empty when every screen matches; otherwise what differed first.
std::string sequence_mismatch(const pc::SessionResult& result, std::int32_t time);
