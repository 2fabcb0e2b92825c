#include "signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace host {

namespace {

// Every signal whose default action ends the process: these, the crashes
// and the real-time signals (SIGRTMIN to SIGRTMAX, which the C library
// numbers at run time).
constexpr std::array ENDING_SIGNALS{SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,
                                    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
// Signals a fault raises, from the faulting instruction itself: never
// blocked, and handled on a stack of their own.
constexpr std::array CRASH_SIGNALS{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr std::array STOP_SIGNALS{SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::array NOTED_SIGNALS{SIGWINCH, SIGCONT};
// A crash from a stack overflow needs a stack of its own for the handler.
constexpr std::size_t HANDLER_STACK_SIZE = 64 * 1024;

// Set by the handlers and taken by the main loop in one step, so a signal
// coming while its flag is taken is never lost.
std::atomic<bool> resized{false};
std::atomic<bool> continued{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the handlers need lock-free flags");
std::array<int, 2> wake_pipe{-1, -1};
alignas(16) std::array<char, HANDLER_STACK_SIZE> handler_stack;
// What gives the terminal back, set before any handler is installed.
void restore_nothing() {}
void (*restore_terminal)() = restore_nothing;

void wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
}

void raise_with_default_action(int signal_number) {
    ::signal(signal_number, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal_number);
}

void on_ending(int signal_number) {
    restore_terminal();
    raise_with_default_action(signal_number);
    // A crash whose signal came from the fault itself ends as the faulting
    // instruction runs again, now with the default action.
}

void install(int signal_number, void (*handler)(int), int flags);

void on_stop(int signal_number) {
    const int saved_errno = errno;
    restore_terminal();
    raise_with_default_action(signal_number);
    // Running again: either continued, or the stop was refused because no
    // shell waits for this process group; either way the modes go back on.
    install(signal_number, on_stop, SA_RESTART);
    continued = true;
    wake();
    errno = saved_errno;
}

void on_noted(int signal_number) {
    const int saved_errno = errno;
    if (signal_number == SIGWINCH) resized = true;
    if (signal_number == SIGCONT) continued = true;
    wake();
    errno = saved_errno;
}

sigset_t handled_set() {
    sigset_t set{};
    sigemptyset(&set);
    for (const int s : ENDING_SIGNALS) sigaddset(&set, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
    for (const int s : STOP_SIGNALS) sigaddset(&set, s);
    for (const int s : NOTED_SIGNALS) sigaddset(&set, s);
    return set;
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = handled_set();
    action.sa_flags = flags;
    ::sigaction(signal_number, &action, nullptr);
}

// A signal ignored when the program starts (nohup, a job started in the
// background by a shell without job control) stays ignored.
void install_unless_ignored(int signal_number, void (*handler)(int), int flags) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    install(signal_number, handler, flags);
}

}  // namespace

void install_signal_handlers(void (*restore)()) {
    restore_terminal = restore;
    if (::pipe2(wake_pipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe = {-1, -1};
    stack_t stack{};
    stack.ss_sp = handler_stack.data();
    stack.ss_size = handler_stack.size();
    ::sigaltstack(&stack, nullptr);
    for (const int s : ENDING_SIGNALS) install_unless_ignored(s, on_ending, 0);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install_unless_ignored(s, on_ending, 0);
    for (const int s : CRASH_SIGNALS) install_unless_ignored(s, on_ending, SA_ONSTACK | SA_NODEFER | SA_RESETHAND);
    for (const int s : STOP_SIGNALS) install_unless_ignored(s, on_stop, SA_RESTART);
    for (const int s : NOTED_SIGNALS) install(s, on_noted, SA_RESTART);
}

int signal_wake_fd() { return wake_pipe[0]; }

void clear_signal_wake() {
    std::array<char, 64> drop;
    while (::read(wake_pipe[0], drop.data(), drop.size()) > 0) {
    }
}

bool take_resize() {
    return resized.exchange(false);
}

bool take_continue() {
    return continued.exchange(false);
}

void end_by_signal(int signal_number) {
    {
        SignalBlock block;
        restore_terminal();
    }
    raise_with_default_action(signal_number);
    std::_Exit(128 + signal_number);
}

SignalBlock::SignalBlock() {
    const sigset_t set = handled_set();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace host
