// Where the build put the programs under test.
#pragma once

namespace e2e {

inline constexpr const char* SAYINGS = SAYINGS_PATH;
inline constexpr const char* SAYINGS7 = SAYINGS7_PATH;

inline constexpr const char* STANDARD_REFUSAL = "EGA/VGA or Hercules video adaptor required\n";
inline constexpr const char* VIDEO7_REFUSAL = "Video 7 Vega VGA video adaptor required\n";

}  // namespace e2e
