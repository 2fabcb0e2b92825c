// The report a writer of sayings reads: each saying's chosen size per screen
// width, and each line's width in font units, its length and its text.
#pragma once

#include "measured_table.h"

void print_report(const MeasuredTable& table);
