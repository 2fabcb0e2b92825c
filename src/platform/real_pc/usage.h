// What /? shows. Compiled into each program, which names itself.
#pragma once

namespace real_pc {

// The usage on standard output, a few lines.
void print_usage();

}  // namespace real_pc
