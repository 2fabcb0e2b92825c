// Whole-program figures under input no terminal should send, the test
// harness playing the terminal: peak resident memory (VmHWM) and the time
// from an Esc sent to the program's end. Prints one "name value unit" line
// per figure.
//   - flood: 4 MB of typed keys in one write, then Esc;
//   - absurd replies (cells, pixels and the largest sixel image of sizes 0,
//     1, 65535, 100000, overflowing digits) and the largest window the
//     kernel holds (65535 x 65535 cells), each in sixel, kitty and blocks:
//     the worst figure of them all;
//   - a stalled terminal: the output left unread for good, then Esc; and
//     whether the restore waits in its output after the end;
//   - a closed terminal: the time from the close to the program's end as a
//     hang-up, while it waits for a key and amid a burst of typed keys;
//   - many copies at once, each on its own terminal (sixel and kitty in
//     turn), each flooded with keys until its terminal is full, then Esc to
//     all; the terminals are then read one after another: how many did not
//     get every mode restored, and the longest time from an Esc to its
//     program's end (an upper bound: the ends are looked at in turn).
//
// reliability_bench PROGRAM
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pty_session.h"
#include "restore_check.h"

namespace {

using namespace std::chrono;
using e2e::Persona;

constexpr std::string_view FRAME_END = "\x1b[?2026l";
constexpr std::size_t FLOOD_BYTES = 4 << 20;
constexpr milliseconds FLOOD_PATIENCE{600000};
constexpr milliseconds SAMPLE_STEP{5};
constexpr int COPIES_AT_ONCE = 40;

// A "Name:   value kB" line of /proc/PID/status; -1 once the process is gone.
long status_kb(int pid, std::string_view name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name)) return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

void print(std::string_view figure, double value, std::string_view unit) {
    std::printf("%.*s %.0f %.*s\n", static_cast<int>(figure.size()), figure.data(), value, static_cast<int>(unit.size()),
                unit.data());
    std::fflush(stdout);
}

std::string_view esc_bytes(Persona persona) { return persona == Persona::kitty ? "\x1b[27u" : "\x1b"; }

struct Ending {
    long peak_kb = -1;   // the last VmHWM seen before the end
    double esc_ms = -1;  // from the Esc sent to the end; -1: no end with status 0
};

// Sends `keys`, then `esc`, and follows the program to its end, sampling
// its peak memory meanwhile.
Ending send_and_follow(e2e::PtySession& session, std::string_view keys, std::string_view esc, milliseconds patience) {
    const int pid = session.program();
    Ending ending;
    ending.peak_kb = status_kb(pid, "VmHWM:");
    session.send(keys);
    ending.peak_kb = std::max(ending.peak_kb, status_kb(pid, "VmHWM:"));
    const auto esc_sent = steady_clock::now();
    session.send(esc);
    const auto deadline = esc_sent + patience;
    for (;;) {
        ending.peak_kb = std::max(ending.peak_kb, status_kb(pid, "VmHWM:"));
        if (const auto status = session.wait_for_status(SAMPLE_STEP)) {
            if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
                ending.esc_ms = duration<double, std::milli>(steady_clock::now() - esc_sent).count();
            return ending;
        }
        if (steady_clock::now() > deadline) return ending;
    }
}

e2e::PtySetup setup(const std::string& program, Persona persona) {
    e2e::PtySetup s;
    s.program = program;
    s.persona = persona;
    return s;
}

void flood(const std::string& program) {
    e2e::PtySession session(setup(program, Persona::xterm_sixel));
    if (!session.wait_for_output(FRAME_END)) return print("flood_failed", 1, "");
    const auto start = steady_clock::now();
    const Ending ending = send_and_follow(session, std::string(FLOOD_BYTES, 'x'), "\x1b", FLOOD_PATIENCE);
    print("flood_4mb_peak_rss", static_cast<double>(ending.peak_kb), "kB");
    print("flood_4mb_to_end", ending.esc_ms < 0 ? -1 : duration<double, std::milli>(steady_clock::now() - start).count(), "ms");
}

// The absurd shapes of the end-to-end tests: replies on a terminal whose
// kernel size is all zero, and the largest window with and without pixels.
std::vector<e2e::PtySetup> absurd_setups(const std::string& program) {
    std::vector<e2e::PtySetup> setups;
    for (const Persona persona : {Persona::xterm_sixel, Persona::kitty, Persona::attributes_only}) {
        for (const char* digits : {"0", "1", "65535", "100000", "99999999999999999999"}) {
            e2e::PtySetup s = setup(program, persona);
            s.columns = s.rows = s.pixel_width = s.pixel_height = 0;
            const std::string both = std::string(digits) + ";" + digits;
            s.replies_instead = {{"\x1b[14t", "\x1b[4;" + both + "t"},
                                 {"\x1b[16t", "\x1b[6;" + both + "t"},
                                 {"\x1b[18t", "\x1b[8;" + both + "t"},
                                 {"\x1b[?2;4;0S", "\x1b[?2;0;" + both + "S"}};
            setups.push_back(s);
        }
        for (const int pixels : {0, 65535}) {
            e2e::PtySetup s = setup(program, persona);
            s.columns = s.rows = 65535;
            s.pixel_width = s.pixel_height = pixels;
            setups.push_back(s);
        }
    }
    return setups;
}

void absurd_sizes(const std::string& program) {
    Ending worst{0, 0};
    for (const e2e::PtySetup& s : absurd_setups(program)) {
        e2e::PtySession session(s);
        if (!session.wait_for_output(FRAME_END)) return print("absurd_failed", 1, "");
        const Ending ending = send_and_follow(session, "", esc_bytes(s.persona), e2e::PATIENCE);
        worst.peak_kb = std::max(worst.peak_kb, ending.peak_kb);
        worst.esc_ms = ending.esc_ms < 0 || worst.esc_ms < 0 ? -1 : std::max(worst.esc_ms, ending.esc_ms);
    }
    print("absurd_sizes_peak_rss", static_cast<double>(worst.peak_kb), "kB");
    print("absurd_sizes_esc", worst.esc_ms, "ms");
}

void stalled(const std::string& program) {
    for (const Persona persona : {Persona::xterm_sixel, Persona::kitty}) {
        e2e::PtySetup s = setup(program, persona);
        s.columns = 200;
        s.rows = 60;
        s.pixel_width = 1600;
        s.pixel_height = 960;
        e2e::PtySession session(s);
        if (!session.wait_for_output(FRAME_END)) return print("stalled_failed", 1, "");
        const std::size_t before = session.output().size();
        session.stop_reading();
        if (session.stop_reading_until_stuck("a") == 0) return print("stalled_never_stuck", 1, "");
        const Ending ending = send_and_follow(session, "", esc_bytes(persona), e2e::PATIENCE);
        const char* name = persona == Persona::kitty ? "kitty" : "xterm";
        print(std::string("stalled_esc/") + name, ending.esc_ms, "ms");
        // Should the terminal read on after the end, the restore is there.
        session.resume_reading();
        const bool queued = session.take_all_output() && session.output().find(e2e::ALTERNATE_SCREEN_OFF, before) != std::string::npos;
        print(std::string("stalled_restore_queued/") + name, queued ? 1 : 0, "");
    }
}

void many_at_once(const std::string& program) {
    struct Copy {
        std::unique_ptr<e2e::PtySession> session;
        std::size_t before = 0;
        steady_clock::time_point esc_sent;
    };
    std::vector<Copy> copies;
    for (int i = 0; i < COPIES_AT_ONCE; ++i) {
        e2e::PtySetup s = setup(program, i % 2 ? Persona::kitty : Persona::xterm_sixel);
        s.columns = 200;
        s.rows = 60;
        s.pixel_width = 1600;
        s.pixel_height = 960;
        Copy copy{std::make_unique<e2e::PtySession>(s), 0, {}};
        if (!copy.session->wait_for_output(FRAME_END)) return print("many_at_once_failed", 1, "");
        copy.before = copy.session->output().size();
        copy.session->stop_reading();
        if (copy.session->stop_reading_until_stuck("a") == 0) return print("many_at_once_never_stuck", 1, "");
        copies.push_back(std::move(copy));
    }
    for (int i = 0; i < COPIES_AT_ONCE; ++i) {
        copies[i].esc_sent = steady_clock::now();
        copies[i].session->send(esc_bytes(i % 2 ? Persona::kitty : Persona::xterm_sixel));
    }
    // -1 once a copy did not end with status 0.
    double slowest_ms = 0;
    for (Copy& copy : copies) {
        const auto status = copy.session->wait_for_status(e2e::PATIENCE);
        const double ms = duration<double, std::milli>(steady_clock::now() - copy.esc_sent).count();
        const bool exit_0 = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
        slowest_ms = exit_0 && slowest_ms >= 0 ? std::max(slowest_ms, ms) : -1;
    }
    int unrestored = 0;
    for (Copy& copy : copies) {
        copy.session->resume_reading();
        if (!copy.session->take_all_output() || !e2e::restore_fault(*copy.session, copy.before).empty()) ++unrestored;
    }
    print("many_at_once_" + std::to_string(COPIES_AT_ONCE) + "_unrestored", unrestored, "copies");
    print("many_at_once_" + std::to_string(COPIES_AT_ONCE) + "_slowest_esc", slowest_ms, "ms");
}

void hung_up(const std::string& program) {
    for (const bool typing : {false, true}) {
        e2e::PtySession session(setup(program, Persona::kitty));
        if (!session.wait_for_output(FRAME_END)) return print("hang_up_failed", 1, "");
        if (typing) session.fill_input('a');
        const auto closed = steady_clock::now();
        session.hang_up();
        const auto status = session.wait_for_stop_or_end();
        const bool as_hang_up = status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP;
        print(typing ? "hang_up_end/typing" : "hang_up_end/waiting",
              as_hang_up ? duration<double, std::milli>(steady_clock::now() - closed).count() : -1, "ms");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: reliability_bench PROGRAM\n", stderr);
        return 2;
    }
    const std::string program = argv[1];
    flood(program);
    absurd_sizes(program);
    stalled(program);
    hung_up(program);
    many_at_once(program);
    return 0;
}
