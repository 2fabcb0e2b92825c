// Ending the run on an adapter the edition does not support.
#pragma once

inline constexpr int REFUSAL_STATUS = 255;

// Back to text mode, the message as one line on standard output, exit 255.
[[noreturn]] void refuse_adapter(const char* message);
