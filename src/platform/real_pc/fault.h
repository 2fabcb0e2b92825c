// Ending the program when the runtime cannot go on (the heap is exhausted,
// a library check failed): the display back in the video mode the program
// started in, the reason on standard error, exit status FAULT_STATUS.
#pragma once

#include <cstdint>

namespace real_pc {

// The status DOS C runtimes have used for an abnormal end.
inline constexpr std::uint8_t FAULT_STATUS = 3;

// Notes the video mode in effect now, for end_on_fault; called at start-up.
void remember_start_video_mode();

[[noreturn]] void end_on_fault(const char* reason);

}  // namespace real_pc
