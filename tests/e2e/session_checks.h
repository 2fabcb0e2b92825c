// Checks shared by the tests that run a program on a terminal.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <string.h>
#include <termios.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "program_paths.h"
#include "pty_session.h"
#include "restore_check.h"

namespace e2e {

// Every signal whose default action ends the process, sent from outside
// (the crash signals too), the real-time ones included.
inline std::vector<int> ending_signals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
                                SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,   SIGSTKFLT, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
}

// A name for a signal in a test's name.
inline std::string signal_name(int signal_number) {
    if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) return "SIGRTMIN" + std::to_string(signal_number - SIGRTMIN);
    return std::string("SIG") + sigabbrev_np(signal_number);
}

inline PtySetup setup_for(Persona persona, const char* program = SAYINGS) {
    PtySetup setup;
    setup.program = program;
    setup.persona = persona;
    return setup;
}

// Esc as the terminal sends it: a sequence once the kitty keyboard protocol is on.
inline std::string_view esc_bytes(Persona persona) { return persona == Persona::kitty ? "\x1b[27u" : "\x1b"; }

// Raw: keys arrive one by one, unechoed, Ctrl+C/S/Z as keys, output untouched.
inline bool raw_modes(const termios& t) {
    return !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_iflag & (IXON | ICRNL)) && !(t.c_oflag & OPOST);
}

// The terminal as the user had it: modes, main screen, cursor shown.
inline testing::AssertionResult restored(const PtySession& session, std::size_t since) {
    const std::string fault = restore_fault(session, since);
    if (!fault.empty()) return testing::AssertionFailure() << fault;
    return testing::AssertionSuccess();
}

// Esc (as `esc`, the bytes the terminal sends for it) ends the run with
// status 0 and the terminal as the user had it.
inline testing::AssertionResult ends_on_esc(PtySession& session, std::string_view esc = "\x1b") {
    const std::size_t before_esc = session.output().size();
    session.send(esc);
    const auto status = session.wait_for_status();
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return testing::AssertionFailure() << "no exit 0 on Esc";
    if (!session.take_all_output()) return testing::AssertionFailure() << "the output was not read back";
    return restored(session, before_esc);
}

// Whether any SGR sequence in `output` sets a foreground colour.
inline bool sets_foreground(std::string_view output) {
    for (std::size_t at = output.find("\x1b["); at != std::string_view::npos; at = output.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < output.size() && ((output[end] >= '0' && output[end] <= '9') || output[end] == ';')) ++end;
        if (end >= output.size() || output[end] != 'm') continue;
        for (const char* p = output.data() + at + 2; p < output.data() + end; ++p) {
            int value = 0;
            p = std::from_chars(p, output.data() + end, value).ptr;
            if (value == 38 || (value >= 30 && value <= 37) || (value >= 90 && value <= 97)) return true;
            if (value == 48) break;  // a background colour's own numbers follow
        }
    }
    return false;
}

}  // namespace e2e
