// What the process does on signals. Every signal whose default action ends
// the process (from outside, a crash, the terminal hanging up, a limit
// reached, the real-time signals) restores the terminal and then ends the
// process by that same signal, unless it was ignored when the program
// started: it then stays ignored. Stop signals restore it and stop; after a
// continue the main loop sets the modes again. A resize or a continue is
// noted and wakes the main loop's wait.
#pragma once

#include <csignal>

namespace host {

// `restore` gives the terminal back before the process ends or stops by a
// signal: async-signal-safe, and harmless when there is nothing to give back.
void install_signal_handlers(void (*restore)());

// The read end of a pipe that becomes readable when a signal was noted.
int signal_wake_fd();

// Empties the wake pipe once its news have been taken.
void clear_signal_wake();

// True once per resize, and once per continue after a stop.
bool take_resize();
bool take_continue();

// Restores the terminal (as `restore` does) and ends the process by
// `signal_number`.
[[noreturn]] void end_by_signal(int signal_number);

// Holds off the signals whose handlers touch the terminal, while the main
// thread changes what the restore would do.
class SignalBlock {
public:
    SignalBlock();
    ~SignalBlock();
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace host
