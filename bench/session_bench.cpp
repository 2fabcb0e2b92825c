// Whole-program figures on a pseudo-terminal, the test harness playing the
// terminal: time from exec to the first frame, a burst of typed-ahead keys,
// processor time while waiting for a key, peak resident memory, and the
// minor page faults of a keystroke in steady state, counted by the system
// from outside the program. Prints one "name value unit" line per figure.
//
// session_bench [--keys N] [--idle-ms MS] [--runs N] PROGRAM...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pty_session.h"

namespace {

using namespace std::chrono;
using e2e::Persona;

constexpr std::string_view FRAME_END = "\x1b[?2026l";
constexpr milliseconds QUIET_AFTER_BURST{100};
constexpr seconds BURST_PATIENCE{60};
// The harness waits whole milliseconds, rounding down what is left.
constexpr milliseconds POLL_STEP{2};
// Keys shown one by one before the faults are counted, so that the program's
// memory has reached its steady state (its frames their largest), and keys
// counted after.
constexpr int WARM_UP_KEYS = 100;
constexpr int COUNTED_KEYS = 100;

struct Options {
    int keys = 10000;
    int idle_ms = 3000;
    int runs = 5;
    std::vector<std::string> programs;
};

double ms_since(steady_clock::time_point start) { return duration<double, std::milli>(steady_clock::now() - start).count(); }

// Processor time the process has had, from the scheduler's count (ns).
double cpu_ms(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

// R running, S asleep (waiting for the terminal), and so on.
char process_state(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t name_end = line.rfind(')');
    return name_end + 2 < line.size() ? line[name_end + 2] : '?';
}

// The minor page faults the process has had: field 10 of /proc/PID/stat.
long minor_faults(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 10 && fields >> field;) ++i;
    long faults = -1;
    fields >> faults;
    return faults;
}

// A "Name:   value kB" line of /proc/PID/status.
long status_kb(int pid, std::string_view name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name)) return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

e2e::PtySetup setup(const std::string& program, Persona persona) {
    e2e::PtySetup s;
    s.program = program;
    s.persona = persona;
    return s;
}

// A terminal of this many cells of this many pixels.
struct Shape {
    int columns, rows, cell_width, cell_height;
};

void print(const std::string& program, std::string_view figure, double value, std::string_view unit) {
    const std::string name = program.substr(program.rfind('/') + 1);
    std::printf("%s/%.*s %.2f %.*s\n", name.c_str(), static_cast<int>(figure.size()), figure.data(), value,
                static_cast<int>(unit.size()), unit.data());
    std::fflush(stdout);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// From the fork that starts the program to the end of its first frame.
void startup(const Options& o, const std::string& program, Persona persona, std::string_view name) {
    std::vector<double> times;
    for (int run = 0; run < o.runs; ++run) {
        const auto start = steady_clock::now();
        e2e::PtySession session(setup(program, persona));
        if (!session.wait_for_output(FRAME_END)) return print(program, "startup_failed", 1, name);
        times.push_back(ms_since(start));
        session.send("\x1b");
        session.wait_for_status();
    }
    print(program, std::string("first_frame/") + std::string(name), median(times), "ms");
}

struct Burst {
    double ms = -1;  // -1: it did not end on a frame in time
    int frames = 0;
    double cpu_ms = 0;
};

// Keys typed ahead all at once: from the first key sent to the end of the
// last frame.
Burst burst(const Options& o, e2e::PtySession& session) {
    const int pid = session.program();
    const int frames_before = session.frames();
    const double cpu_before = cpu_ms(pid);
    const auto start = steady_clock::now();
    session.send(std::string(static_cast<std::size_t>(o.keys), 'a'));
    // Done: every key read, a frame since, the program asleep in its wait
    // and nothing more written for a while.
    auto last_output = steady_clock::now();
    std::size_t seen = session.output().size();
    auto done = [&] {
        return session.frames() > frames_before && session.unread_input() == 0 &&
               steady_clock::now() - last_output >= QUIET_AFTER_BURST && process_state(pid) == 'S';
    };
    while (!done() && steady_clock::now() - start < BURST_PATIENCE) {
        session.read_for(POLL_STEP);
        if (session.output().size() != seen) {
            seen = session.output().size();
            last_output = steady_clock::now();
        }
    }
    const bool ended_on_frame = done() && std::string_view(session.output()).ends_with(FRAME_END);
    return {ended_on_frame ? duration<double, std::milli>(last_output - start).count() : -1,
            session.frames() - frames_before, cpu_ms(pid) - cpu_before};
}

// Bursts one after another, the median of them (the machine's other work
// moves a single one much), then idling and memory, all in one run.
void burst_idle_memory(const Options& o, const std::string& program) {
    e2e::PtySession session(setup(program, Persona::xterm_sixel));
    if (!session.wait_for_output(FRAME_END)) return print(program, "burst_failed", 1, "");
    const int pid = session.program();
    std::vector<double> times, cpu;
    Burst last;
    for (int run = 0; run < o.runs; ++run) {
        last = burst(o, session);
        if (last.ms < 0) break;
        times.push_back(last.ms);
        cpu.push_back(last.cpu_ms);
    }
    const bool all_ended = static_cast<int>(times.size()) == o.runs;
    print(program, "burst_" + std::to_string(o.keys) + "_keys", all_ended ? median(times) : -1, "ms");
    print(program, "burst_frames", last.frames, "frames");
    print(program, "burst_cpu", all_ended ? median(cpu) : -1, "ms");

    const double idle_before = cpu_ms(pid);
    session.read_for(milliseconds(o.idle_ms));
    print(program, "idle_cpu_" + std::to_string(o.idle_ms) + "ms", cpu_ms(pid) - idle_before, "ms");
    print(program, "peak_rss", static_cast<double>(status_kb(pid, "VmHWM:")), "kB");
    session.send("\x1b");
    session.wait_for_status();
}

// Each key sent alone, its frame waited for: the faults of the keys after
// the warm-up, per key.
void faults_per_key(const std::string& program, Persona persona, std::string_view name, Shape shape) {
    e2e::PtySetup s = setup(program, persona);
    s.columns = shape.columns;
    s.rows = shape.rows;
    s.pixel_width = shape.columns * shape.cell_width;
    s.pixel_height = shape.rows * shape.cell_height;
    e2e::PtySession session(s);
    const std::string figure = "faults_per_key/" + std::string(name) + "/" + std::to_string(shape.columns) + "x" +
                               std::to_string(shape.rows) + "@" + std::to_string(shape.cell_width) + "x" +
                               std::to_string(shape.cell_height);
    if (!session.wait_for_output(FRAME_END)) return print(program, figure + "_failed", 1, "");
    long before = 0;
    for (int key = 0; key < WARM_UP_KEYS + COUNTED_KEYS; ++key) {
        if (key == WARM_UP_KEYS) before = minor_faults(session.program());
        const int frames = session.frames();
        session.send("a");
        if (!session.wait_for_frames(frames + 1) || !session.wait_until([&] { return session.program_sleeps(); }))
            return print(program, figure + "_failed", 1, "");
    }
    const long faults = minor_faults(session.program()) - before;
    print(program, figure, static_cast<double>(faults) / COUNTED_KEYS, "faults");
    session.send("\x1b");
    session.wait_for_status();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--keys" && i + 1 < argc) o.keys = std::atoi(argv[++i]);
        else if (arg == "--idle-ms" && i + 1 < argc) o.idle_ms = std::atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc) o.runs = std::max(1, std::atoi(argv[++i]));
        else o.programs.emplace_back(arg);
    }
    if (o.programs.empty()) {
        std::fputs("usage: session_bench [--keys N] [--idle-ms MS] [--runs N] PROGRAM...\n", stderr);
        return 2;
    }
    for (const std::string& program : o.programs) {
        startup(o, program, Persona::xterm_sixel, "xterm_sixel");
        startup(o, program, Persona::kitty, "kitty");
        startup(o, program, Persona::silent, "silent");
        burst_idle_memory(o, program);
        faults_per_key(program, Persona::xterm_sixel, "xterm_sixel", {80, 24, 10, 20});
        faults_per_key(program, Persona::kitty, "kitty", {81, 31, 8, 16});
        faults_per_key(program, Persona::kitty, "kitty", {161, 61, 8, 16});
    }
    return 0;
}
