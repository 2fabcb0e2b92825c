/*
 * Runs a program on a pseudo-terminal and plays the terminal at the other end, so that tests can
 * type, read, stall, signal or hang up and then look at what the program did. A forked relay leads
 * the terminal's session, starts the program in the foreground and reports its pid and then its
 * wait statuses through a pipe. On the test's side pump() does the waiting: it sends replies that
 * have come due, reads output through take_output() and queues the relay's reports, and the wait
 * functions call it through wait_until() until their condition holds. There is no background
 * thread, so output, replies and statuses move on only while a test is inside one of these calls.
 * The checks at the end look for kinds of pictures and text in the collected output.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "frames.h"
#include "text_lines.h"

namespace e2e {

namespace {

// Well over the time the program waits for the rest of a key sequence, and
// over the time the system may take to hand on keys already written.
constexpr milliseconds IDLE_CONFIRMATION{100};
// Between looks at the program's state while waiting on it.
constexpr milliseconds STATE_POLL{10};
// Between looks at the program while the output is left unread.
constexpr milliseconds STUCK_CHECK{5};

using clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1, write = -1;
};

// Both ends close on exec, so the program keeps only the copies that dup2 made for it. On failure
// both ends are -1.
Pipe make_pipe() {
    std::array<int, 2> fds{};
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) return {};
    return {fds[0], fds[1]};
}

// The environment as execve wants it; built before fork.
struct Environment {
    std::vector<std::string> strings;
    // These point into `strings`, so the strings must not change once the pointers are taken. The
    // object is handed on by reference, as pointers in a copy would still lead to the first one's
    // strings.
    std::vector<char*> pointers;
    explicit Environment(std::vector<std::string> entries) : strings(std::move(entries)) {
        for (std::string& s : strings) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
};

// In a child: no core files from the crash and quit signals the tests send;
// every signal at its default action and unblocked, but those to be ignored.
void exec_program(const std::string& program, Environment& environment, const std::vector<int>& ignored = {}) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    // Ignored signals stay ignored across execve, and the relay ignores SIGHUP; without this reset
    // the program would inherit that and outlive a hang-up.
    for (int s = 1; s <= SIGRTMAX; ++s) ::signal(s, SIG_DFL);
    for (const int s : ignored) ::signal(s, SIG_IGN);
    sigset_t none{};
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::array<char*, 2> arguments{const_cast<char*>(program.c_str()), nullptr};
    ::execve(program.c_str(), arguments.data(), environment.pointers.data());
    ::_exit(127);
}

// What the relay reports: the program's pid first, then each wait status
// with the processor time the program had used by then.
struct Report {
    int value = 0;
    long long processor_microseconds = 0;
};

void write_report(int fd, int value, const rusage& usage = {}) {
    // User and system time added up in microseconds: 1 s and 200000 us of user time with 50000 us
    // of system time give 1250000. The pid report carries no usage, so its time is 0.
    const Report report{value, (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                                   usage.ru_stime.tv_usec};
    [[maybe_unused]] const ssize_t n = ::write(fd, &report, sizeof report);
}

// The session leader on the terminal: starts the program in a process group
// of its own in the foreground, then reports its pid and every wait status.
[[noreturn]] void run_relay(const PtySetup& setup, Environment& environment, int status_fd, int output_fd) {
    ::signal(SIGHUP, SIG_IGN);
    // Holds the child back until the relay has made its process group the foreground one. Started
    // earlier, the program could be stopped for touching the terminal from the background.
    const Pipe go = make_pipe();
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        char byte = 0;
        // Standard input stays the terminal, while standard output and error go to the pipe, which
        // keeps printed messages apart from what is written to the terminal itself.
        [[maybe_unused]] const ssize_t n = ::read(go.read, &byte, 1);
        ::dup2(output_fd, STDOUT_FILENO);
        ::dup2(output_fd, STDERR_FILENO);
        if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) ::_exit(127);
        exec_program(setup.program, environment, setup.ignored_signals);
    }
    ::setpgid(child, child);
    ::tcsetpgrp(STDIN_FILENO, child);
    [[maybe_unused]] const ssize_t n = ::write(go.write, "g", 1);
    write_report(status_fd, child);
    for (;;) {
        int status = 0;
        rusage usage{};
        // Stops and continues are reported as well as the end, as the tests wait for each of them.
        // The usage comes with the status because /proc no longer has it once the child is reaped.
        if (::wait4(child, &status, WUNTRACED | WCONTINUED, &usage) < 0) {
            if (errno == EINTR) continue;
            ::_exit(1);
        }
        write_report(status_fd, status, usage);
        // The relay lives exactly as long as the program. Its exit also closes its copies of the
        // pipes' write ends, which lets a reader of them come to the end.
        if (WIFEXITED(status) || WIFSIGNALED(status)) ::_exit(0);
    }
}

// Reads until the end of the file, so it blocks while any process still holds the write end open;
// callers close their own copy first.
std::string read_all(int fd) {
    std::string out;
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) out.append(buffer.data(), static_cast<std::size_t>(n));
        else if (!(n < 0 && errno == EINTR)) return out;
    }
}

}  // namespace

PtySession::PtySession(const PtySetup& setup)
    : persona_(setup.persona),
      replies_instead_(setup.replies_instead),
      reply_delay_(setup.reply_delay),
      reply_cuts_(setup.reply_cuts),
      reply_gap_(setup.reply_gap) {
    // The size is set as the terminal is opened, so the program finds it right from its first
    // look.
    winsize size{};
    size.ws_col = static_cast<unsigned short>(setup.columns);
    size.ws_row = static_cast<unsigned short>(setup.rows);
    size.ws_xpixel = static_cast<unsigned short>(setup.pixel_width);
    size.ws_ypixel = static_cast<unsigned short>(setup.pixel_height);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave_, &initial_modes_);
    const Pipe status = make_pipe();
    const Pipe output = make_pipe();
    Environment environment(setup.environment);
    relay_ = ::fork();
    if (relay_ == 0) {
        ::close(master_);
        ::login_tty(slave_);
        run_relay(setup, environment, status.write, output.write);
    }
    ::close(status.write);
    ::close(output.write);
    status_pipe_ = status.read;
    stdout_pipe_ = output.read;
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    // The relay's first report is the program's pid.
    if (const auto pid = wait_for_status()) program_ = *pid;
}

// SIGKILL also ends a program that is stopped. Its end makes the relay exit, so the wait below
// finishes. After a reported end no signal is sent, as the pid may belong to another process by
// then.
PtySession::~PtySession() {
    if (program_ > 0 && !ended_) ::kill(program_, SIGKILL);
    if (relay_ > 0) {
        int status = 0;
        while (::waitpid(relay_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    for (const int fd : {master_, slave_, status_pipe_, stdout_pipe_})
        if (fd >= 0) ::close(fd);
}

// Counts frames begun, so one still being written is included.
int PtySession::frames() const {
    int count = 0;
    for (std::size_t at = output_.find(FRAME_START); at != std::string::npos; at = output_.find(FRAME_START, at + 1))
        ++count;
    return count;
}

// One round of waiting, at most `limit` long. It returns early for a due reply, a due piece of
// output or a report, so callers loop and look at their condition again.
void PtySession::pump(milliseconds limit) {
    while (!replies_due_.empty() && replies_due_.front().first <= clock::now()) {
        send(replies_due_.front().second);
        replies_due_.erase(replies_due_.begin());
    }
    // Rounded up, so that 0.4 ms left waits 1 ms rather than turning into a run of polls with no
    // wait.
    if (!replies_due_.empty())
        limit = std::min(limit, std::chrono::ceil<milliseconds>(replies_due_.front().first - clock::now()));
    // A slow terminal reads its next piece once its time has come.
    const bool paced = piece_ != SIZE_MAX;
    const bool reads_now = reading_ && (!paced || clock::now() >= next_read_);
    if (reading_ && !reads_now) limit = std::min(limit, std::chrono::ceil<milliseconds>(next_read_ - clock::now()));
    // A terminal that stopped reading still hears of the program's state.
    std::array<pollfd, 2> watched{{{master_, static_cast<short>(reads_now ? POLLIN : 0), 0}, {status_pipe_, POLLIN, 0}}};
    // After hang_up() the terminal's descriptor is -1, which poll skips, so the status pipe is
    // still watched.
    if (::poll(watched.data(), watched.size(), static_cast<int>(limit.count())) <= 0) return;
    if (watched[0].revents & POLLIN) {
        take_output(piece_);
        if (paced) next_read_ = clock::now() + every_;
    }
    if (watched[1].revents & (POLLIN | POLLHUP)) {
        Report report;
        // Once the relay is gone the pipe stays readable at its end; the read then gives 0 bytes
        // and nothing is queued.
        if (::read(status_pipe_, &report, sizeof report) == sizeof report) {
            statuses_.push_back(report.value);
            // The first report is a pid and must not be decoded as a status: a pid of 4096 would
            // read as an exit with code 16. program_ is set only after that report has been taken
            // from the queue.
            if (program_ > 0 && (WIFEXITED(report.value) || WIFSIGNALED(report.value))) {
                ended_ = true;
                processor_time_at_end_ = std::chrono::microseconds(report.processor_microseconds);
            }
        }
    }
}

// Reads what is there, up to `most` bytes, without blocking, since the descriptor is non-blocking.
// It then removes the mark of take_all_output() and queues the answers to the program's queries.
void PtySession::take_output(std::size_t most) {
    std::array<char, 65536> buffer;
    const std::size_t old_size = output_.size();
    while (most > 0) {
        const ssize_t n = ::read(master_, buffer.data(), std::min(buffer.size(), most));
        if (n <= 0) break;
        output_.append(buffer.data(), static_cast<std::size_t>(n));
        most -= static_cast<std::size_t>(n);
    }
    // The search starts one mark's length before the new bytes, so a mark split over two reads is
    // found. With the 15 characters of "<output mark 1>" and 100 bytes held before, it starts at
    // 85. Clearing mark_ is the sign take_all_output() waits for.
    if (!mark_.empty()) {
        // The mark may have come in the middle of one of the program's
        // writes, which the system hands on in pieces.
        const std::size_t at = output_.find(mark_, old_size >= mark_.size() ? old_size - mark_.size() : 0);
        if (at != std::string::npos) {
            output_.erase(at, mark_.size());
            mark_.clear();
        }
    }
    const std::string replies = answer_queries(persona_, output_, scanned_, replies_instead_);
    if (replies.empty()) return;
    auto due = clock::now() + reply_delay_;
    std::size_t from = 0;
    // The end of the replies is added as the last cut, so nothing is left unsent. Cuts that do not
    // move forward or lie past the end are skipped: 10 bytes with cuts 4, 4 and 12 go out as bytes
    // 0 to 3, then 4 to 9 one reply_gap_ later.
    std::vector<std::size_t> cuts = reply_cuts_ ? reply_cuts_(replies) : std::vector<std::size_t>{};
    cuts.push_back(replies.size());
    for (const std::size_t cut : cuts) {
        if (cut <= from || cut > replies.size()) continue;
        replies_due_.emplace_back(due, replies.substr(from, cut - from));
        from = cut;
        due += reply_gap_;
    }
}

bool PtySession::frame_open() const {
    const std::size_t start = output_.rfind(FRAME_START);
    // A frame is open when its start marker has no end marker behind it.
    return start != std::string::npos && (output_.rfind(FRAME_END) == std::string::npos || output_.rfind(FRAME_END) < start);
}

// The condition is tested before the time, so one that already holds succeeds even with a limit of
// 0. With no time left nothing is pumped, and only what was taken in earlier counts.
bool PtySession::wait_until(const std::function<bool()>& done, milliseconds limit) {
    const auto deadline = clock::now() + limit;
    while (!done()) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock::now());
        if (left.count() <= 0) return false;
        // Looked at again now and then: the program's state changes unseen.
        pump(std::min(left, STATE_POLL));
    }
    return true;
}

bool PtySession::wait_for_frames(int count, milliseconds limit) {
    return wait_until([&] { return frames() >= count; }, limit);
}

bool PtySession::wait_for_output(std::string_view text, std::size_t from, milliseconds limit) {
    return wait_until([&] { return output_.find(text, from) != std::string::npos; }, limit);
}

// The condition never holds, so this pumps for the whole time, and replies and statuses are
// handled meanwhile.
void PtySession::read_for(milliseconds time) {
    wait_until([] { return false; }, time);
}

bool PtySession::wait_until_idle(milliseconds limit) {
    const auto deadline = clock::now() + limit;
    // Sleep alone is not enough: the program may have keys it has not yet been woken for, or be
    // held in the middle of writing a frame.
    const auto settled = [&] { return unread_input() == 0 && !frame_open() && program_sleeps(); };
    while (clock::now() < deadline) {
        pump(STATE_POLL);
        if (!settled()) continue;
        const std::size_t seen = output_.size();
        read_for(IDLE_CONFIRMATION);
        // The state is checked again after the pause, and any new output in between starts the
        // wait over.
        if (output_.size() == seen && settled()) return true;
    }
    return false;
}

bool PtySession::take_all_output(milliseconds limit) {
    // The mark is written to the program's side of the terminal, so it queues behind everything
    // written there before. Once it has been read, so has all that output. The counter keeps each
    // mark distinct from earlier ones.
    mark_ = "<output mark " + std::to_string(++marks_) + ">";
    // Written as the terminal's output makes room for it: a test that finds
    // the output full fails in time rather than hangs.
    std::string_view unwritten = mark_;
    // The program's standard input shares this open file description, so the non-blocking flag
    // applies there too and must be put back afterwards.
    const int flags = ::fcntl(slave_, F_GETFL);
    ::fcntl(slave_, F_SETFL, flags | O_NONBLOCK);
    // wait_until() pumps between attempts, and that reading is what makes room for the rest of the
    // mark.
    const bool written = wait_until([&] {
        const ssize_t n = ::write(slave_, unwritten.data(), unwritten.size());
        if (n > 0) unwritten.remove_prefix(static_cast<std::size_t>(n));
        return unwritten.empty();
    }, limit);
    ::fcntl(slave_, F_SETFL, flags);
    return written && wait_until([&] { return mark_.empty(); }, limit);
}

void PtySession::stop_reading() { reading_ = false; }

// The first piece is due at once, the next ones at least `every` apart: 2048 bytes every 700 ms
// come to about 2.9 KB a second.
void PtySession::read_slowly(std::size_t piece, milliseconds every) {
    reading_ = true;
    piece_ = piece;
    every_ = every;
    next_read_ = clock::now();
}

void PtySession::resume_reading() {
    reading_ = true;
    // SIZE_MAX is the value pump() takes to mean that reading is not paced.
    piece_ = SIZE_MAX;
}

int PtySession::stop_reading_until_stuck(std::string_view key, milliseconds limit) {
    return stop_reading_until_stuck([&] { send(key); }, limit);
}

// Repeats `act` until the program sleeps with the terminal's output full. Returns how often it
// acted, or 0 if that state was not reached in time.
int PtySession::stop_reading_until_stuck(const std::function<void()>& act, milliseconds limit) {
    const auto deadline = clock::now() + limit;
    for (int typed = 1; clock::now() < deadline; ++typed) {
        act();
        // Each key's frame adds to the output; once the program sleeps it has
        // either written all of it, or waits for the terminal to take it.
        do {
            // A plain sleep instead of pump(), which could read the output and so keep it from
            // filling up.
            std::this_thread::sleep_for(STUCK_CHECK);
            if (output_full() && program_sleeps()) return typed;
        } while (!program_sleeps() && clock::now() < deadline);
    }
    return 0;
}

void PtySession::send(std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t n = ::write(master_, keys.data(), keys.size());
        if (n > 0) {
            keys.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EAGAIN) {
            // With the input full, the program must read before more fits, and it may itself be
            // waiting for its output to be taken. Reading while waiting for room keeps the two
            // from holding each other up.
            pollfd p{master_, static_cast<short>(POLLOUT | (reads_all() ? POLLIN : 0)), 0};
            if (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) take_output();
        } else if (!(n < 0 && errno == EINTR)) {
            // Any other error, such as a terminal already hung up, drops the rest of the keys.
            return;
        }
    }
}

void PtySession::fill_input(char key) {
    const std::string keys(4096, key);
    for (;;) {
        const ssize_t n = ::write(master_, keys.data(), keys.size());
        if (n < 0 && errno == EINTR) continue;
        // A short or refused write means that the terminal's input has no more room, which is the
        // goal here.
        if (n < static_cast<ssize_t>(keys.size())) return;
        // The program may be writing a frame meanwhile; a terminal reads it.
        if (reads_all()) take_output();
    }
}

// Reads the program's side of the terminal as a shell would after it, and returns what came before
// the mark. Replies still held are sent first so that they count too.
std::string PtySession::left_for_the_shell(milliseconds limit) {
    send_held_replies();
    // A line of its own after everything typed: once it is read back, all
    // before it has been read too.
    const std::string mark = "<input mark " + std::to_string(++marks_) + ">";
    // In line mode a read gets only finished lines; the newline finishes whatever was left in
    // front of the mark as well.
    const std::string line = mark + "\n";
    send(line);
    std::string input;
    const auto deadline = clock::now() + limit;
    while (input.find(line) == std::string::npos && clock::now() < deadline) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - clock::now());
        pollfd p{slave_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 4096> buffer;
        const ssize_t n = ::read(slave_, buffer.data(), buffer.size());
        if (n > 0) input.append(buffer.data(), static_cast<std::size_t>(n));
    }
    const std::size_t at = input.find(line);
    // Without the mark the result is never empty, so a timeout cannot pass for clean input.
    return at == std::string::npos ? input + "<no mark>" : input.substr(0, at);
}

void PtySession::send_held_replies() {
    // Sent in their queued order, whether due or not.
    for (const auto& [due, replies] : replies_due_) send(replies);
    replies_due_.clear();
}

void PtySession::resize(int columns, int rows) {
    winsize size{};
    ::ioctl(master_, TIOCGWINSZ, &size);
    // Keeps the size of a cell: 1600 pixels over 200 columns are 8 each, so 100 columns get 800.
    // This has to come before the new columns and rows are stored, as it divides by the old ones;
    // a stored 0 counts as 1.
    size.ws_xpixel = static_cast<unsigned short>(size.ws_xpixel / std::max<int>(size.ws_col, 1) * columns);
    size.ws_ypixel = static_cast<unsigned short>(size.ws_ypixel / std::max<int>(size.ws_row, 1) * rows);
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);
}

// Goes to the program alone, not to the relay or the whole foreground group.
void PtySession::signal(int signal_number) { ::kill(program_, signal_number); }

termios PtySession::modes() const {
    termios now{};
    ::tcgetattr(slave_, &now);
    return now;
}

std::optional<int> PtySession::wait_for_status(milliseconds limit) {
    if (!wait_until([&] { return !statuses_.empty(); }, limit)) return std::nullopt;
    const int status = statuses_.front();
    // Each status is handed out once, oldest first, so a test has to take them in the order they
    // happened.
    statuses_.erase(statuses_.begin());
    return status;
}

// Passes over reports of a continue, which would otherwise be taken for the next stop after a
// SIGCONT. The time limit covers all the rounds together.
std::optional<int> PtySession::wait_for_stop_or_end(milliseconds limit) {
    const auto deadline = clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock::now());
        const std::optional<int> status = wait_for_status(std::max(left, milliseconds(0)));
        if (!status || !WIFCONTINUED(*status)) return status;
    }
}

void PtySession::hang_up() {
    ::close(master_);
    ::close(slave_);
    // Keeps the destructor from closing these numbers again, when they may already belong to other
    // files.
    master_ = slave_ = -1;
}

bool PtySession::output_full() const {
    pollfd p{slave_, POLLOUT, 0};
    // With a timeout of 0, poll returns 0 when the terminal would not take a write right now.
    return ::poll(&p, 1, 0) == 0;
}

int PtySession::unread_input() const {
    int count = 0;
    ::ioctl(slave_, FIONREAD, &count);
    return count;
}

namespace {

// The fields of /proc/PID/stat after the command name, from the state on.
std::vector<std::string> process_status(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name is in parentheses and may itself hold spaces or parentheses, so the fields
    // are counted from the last closing one.
    const std::size_t name_end = text.rfind(')');
    if (name_end == std::string::npos) return {};
    std::istringstream fields(text.substr(name_end + 1));
    std::vector<std::string> out;
    for (std::string field; fields >> field;) out.push_back(field);
    return out;
}

// Positions in process_status: the state, and user and system time in ticks.
constexpr std::size_t STATE_FIELD = 0, USER_TIME_FIELD = 11, SYSTEM_TIME_FIELD = 12;

}  // namespace

std::chrono::microseconds PtySession::processor_time() const {
    // The /proc entry is gone after the end, so the figure from the relay's last report is used.
    if (ended_) return processor_time_at_end_;
    const std::vector<std::string> fields = process_status(program_);
    if (fields.size() <= SYSTEM_TIME_FIELD) return {};
    const long long ticks = std::stoll(fields[USER_TIME_FIELD]) + std::stoll(fields[SYSTEM_TIME_FIELD]);
    // Ticks to microseconds: 30 ticks at 100 a second are 300000. The result is only as fine as
    // one tick.
    return std::chrono::microseconds(ticks * 1000000LL / ::sysconf(_SC_CLK_TCK));
}

bool PtySession::program_sleeps() const {
    const std::vector<std::string> fields = process_status(program_);
    // "S" is a sleep that a signal can interrupt. A running, stopped or vanished program does not
    // count as sleeping.
    return !fields.empty() && fields[STATE_FIELD] == "S";
}

long long PtySession::program_bytes_read() const {
    // The rchar entry counts the bytes of all the program's reads, not just those from the
    // terminal, so compare two values rather than rely on one. The result is -1 when the entry
    // cannot be read.
    std::ifstream file("/proc/" + std::to_string(program_) + "/io");
    for (std::string name; file >> name;) {
        long long value = 0;
        file >> value;
        if (name == "rchar:") return value;
    }
    return -1;
}

// Empty until the end has been reported, as reading earlier would block on the open pipe. The read
// drains the pipe, so a second call returns nothing.
std::string PtySession::standard_output() { return ended_ ? read_all(stdout_pipe_) : std::string(); }

// The new session has no controlling terminal, so the program cannot reach one through /dev/tty
// either, and its input is at its end from the start.
DetachedRun run_without_terminal(const std::string& program) {
    const Pipe output = make_pipe();
    const Pipe error = make_pipe();
    Environment environment({"TERM=xterm-256color"});
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(output.write, STDOUT_FILENO);
        ::dup2(error.write, STDERR_FILENO);
        exec_program(program, environment);
    }
    ::close(output.write);
    ::close(error.write);
    DetachedRun run;
    run.standard_output = read_all(output.read);
    run.standard_error = read_all(error.read);
    ::close(output.read);
    ::close(error.read);
    while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    return run;
}

bool has_sixel_image(std::string_view output) {
    for (std::size_t at = output.find("\x1bP"); at != std::string_view::npos; at = output.find("\x1bP", at + 1)) {
        // Skips the numeric parameters; only a 'q' right after them makes it a sixel picture.
        // "\x1bP0;1q" counts, while "\x1bP+q" does not, as '+' is no parameter.
        std::size_t i = at + 2;
        while (i < output.size() && ((output[i] >= '0' && output[i] <= '9') || output[i] == ';')) ++i;
        if (i < output.size() && output[i] == 'q') return true;
    }
    return false;
}

bool has_kitty_image(std::string_view output) { return output.find("\x1b_Ga=T") != std::string_view::npos; }

bool has_block_characters(std::string_view output) {
    // U+2580-U+259F, the block elements, in UTF-8: E2 96 80-9F.
    for (std::size_t at = output.find("\xe2\x96"); at != std::string_view::npos; at = output.find("\xe2\x96", at + 1)) {
        // A character cut off at the end of the output does not count.
        if (at + 2 >= output.size()) break;
        const auto last = static_cast<unsigned char>(output[at + 2]);
        // E2 96 88, a full block, counts; E2 96 A0 lies just past the range and does not.
        if (last >= 0x80 && last <= 0x9F) return true;
    }
    return false;
}

bool has_text_lines(std::string_view output) {
    const std::string_view frame = last_frame(output);
    // Judges only the last complete frame. One byte of 0x80 or above rules it out, as block
    // characters are made of such bytes.
    const bool ascii = std::none_of(frame.begin(), frame.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return ascii && !text_lines(frame).empty();
}

}  // namespace e2e
