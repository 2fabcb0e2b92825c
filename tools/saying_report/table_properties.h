// What the rest of the program relies on in the built-in table, checked on
// its measurements; each property that fails goes into the log.
#pragma once

#include <vector>

#include "measured_table.h"
#include "property_log.h"

// Its form: line counts and lengths, characters, letter case, the quoted
// sayings and where they stand, spaces at line ends.
void check_text(PropertyLog& log, const std::vector<MeasuredSaying>& sayings);

// Its widths in font units, the sizes chosen on each screen width, and which
// sayings lie wholly on each screen.
void check_layout(PropertyLog& log, const MeasuredTable& table);
