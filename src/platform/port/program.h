// The program's entry, which the platform's start-up code calls once the
// machine is set up, as a C runtime calls main. It ends through pc::exit()
// or by returning its exit status.
#pragma once

int program_main();
