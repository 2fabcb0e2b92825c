// The built-in sayings, the same entries in the same order in both programs.
#pragma once

inline constexpr int SAYING_COUNT = 95;

// Each entry: one to five lines separated by single newlines, printable ASCII.
extern const char* const saying_table[SAYING_COUNT];
