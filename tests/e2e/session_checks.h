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

namespace e2e {

inline constexpr std::string_view ALTERNATE_SCREEN_ON = "\x1b[?1049h", ALTERNATE_SCREEN_OFF = "\x1b[?1049l";
inline constexpr std::string_view CURSOR_HIDDEN = "\x1b[?25l", CURSOR_SHOWN = "\x1b[?25h";
inline constexpr std::string_view KITTY_KEYBOARD_PUSH = "\x1b[>1u", KITTY_KEYBOARD_POP = "\x1b[<u";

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

inline bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
               std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

// Raw: keys arrive one by one, unechoed, Ctrl+C/S/Z as keys, output untouched.
inline bool raw_modes(const termios& t) {
    return !(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) && !(t.c_iflag & (IXON | ICRNL)) && !(t.c_oflag & OPOST);
}

// The terminal as the user had it: modes, main screen, cursor shown.
inline testing::AssertionResult restored(const PtySession& session, std::size_t since) {
    const std::string_view after = std::string_view(session.output()).substr(since);
    if (!same_modes(session.modes(), session.initial_modes())) return testing::AssertionFailure() << "modes differ";
    if (after.find(ALTERNATE_SCREEN_OFF) == std::string_view::npos)
        return testing::AssertionFailure() << "alternate screen not left";
    if (after.find(CURSOR_SHOWN) == std::string_view::npos) return testing::AssertionFailure() << "cursor not shown";
    const bool pushed = session.output().find(KITTY_KEYBOARD_PUSH) != std::string::npos;
    const std::size_t pop = after.rfind(KITTY_KEYBOARD_POP);
    if (pushed && (pop == std::string_view::npos || pop > after.rfind(ALTERNATE_SCREEN_OFF)))
        return testing::AssertionFailure() << "kitty keyboard not popped before leaving the alternate screen";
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
