// Faults while the program is busy: a signal or a closed terminal while it
// takes a burst of keys, or while it is stuck writing a frame to a terminal
// that does not read; Esc on a terminal that stopped reading for good; and
// terminal replies that come after the program stopped waiting for them.
// (Signals while it waits for a key are in signal_test.cpp.)
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

enum class Moment {
    waiting,        // the first saying shown, no key typed
    taking_keys,    // many keys typed at once, the program still drawing sayings for them
    stuck_writing,  // frames written faster than the terminal reads, the program held in a write
};

const char* name_of(Moment moment) {
    switch (moment) {
    case Moment::waiting: return "Waiting";
    case Moment::taking_keys: return "TakingKeys";
    case Moment::stuck_writing: return "StuckWriting";
    }
    return "";
}

void PrintTo(Moment moment, std::ostream* out) { *out << name_of(moment); }

PtySetup large_kitty_terminal() {
    PtySetup setup = setup_for(Persona::kitty);
    setup.columns = 200;
    setup.rows = 60;
    setup.pixel_width = 1600;
    setup.pixel_height = 960;
    return setup;
}

// Holds the program, stopped from outside, in the middle of a burst of keys
// typed ahead: it stops with keys still unread. A fault made while it stands
// meets it at work on the burst as soon as it runs again.
testing::AssertionResult hold_in_burst(PtySession& session) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        session.fill_input('a');
        session.signal(SIGSTOP);
        const auto stopped = session.wait_for_stop_or_end();
        if (!stopped || !WIFSTOPPED(*stopped)) return testing::AssertionFailure() << "the program did not stop";
        if (session.unread_input() > 0) return testing::AssertionSuccess();
        session.signal(SIGCONT);
    }
    return testing::AssertionFailure() << "the program was never held with keys unread";
}

// Brings the program, showing its first saying, to `moment` and makes the
// fault there.
testing::AssertionResult fault_at(PtySession& session, Moment moment, const std::function<void()>& fault) {
    switch (moment) {
    case Moment::waiting: break;
    case Moment::taking_keys:
        if (testing::AssertionResult held = hold_in_burst(session); !held) return held;
        fault();
        session.signal(SIGCONT);
        return testing::AssertionSuccess();
    case Moment::stuck_writing:
        if (session.stop_reading_until_stuck("a") == 0) return testing::AssertionFailure() << "the program never got stuck";
        break;
    }
    fault();
    return testing::AssertionSuccess();
}

// A stop cannot wait for the program to run again (a continue drops it):
// the stop comes right after the continue, and counts as made in the burst
// when the program had not yet read all the keys it was held with.
// `before` is where the output stood just before it.
testing::AssertionResult stop_in_burst(PtySession& session, int stop_signal, std::size_t& before) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
        if (testing::AssertionResult held = hold_in_burst(session); !held) return held;
        if (!session.take_all_output()) return testing::AssertionFailure() << "the output was not read back";
        before = session.output().size();
        const int unread = session.unread_input();
        const long long read_before = session.program_bytes_read();
        session.signal(SIGCONT);
        session.signal(stop_signal);
        const auto stopped = session.wait_for_stop_or_end();
        if (!stopped || !WIFSTOPPED(*stopped) || WSTOPSIG(*stopped) != stop_signal)
            return testing::AssertionFailure() << "the program did not stop by that signal";
        if (session.program_bytes_read() - read_before < unread) return testing::AssertionSuccess();
        session.signal(SIGCONT);
    }
    return testing::AssertionFailure() << "the stop never came within the burst";
}

struct SignalCase {
    int signal;
    Moment moment;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << signal_name(c.signal) << ' ' << name_of(c.moment); }

std::string case_name(const testing::TestParamInfo<SignalCase>& test) {
    return signal_name(test.param.signal) + name_of(test.param.moment);
}

class SignalWhileBusy : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalWhileBusy, RestoresTheTerminalAndEndsByThatSignal) {
    PtySession session(large_kitty_terminal());
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::size_t before = session.output().size();
    ASSERT_TRUE(fault_at(session, GetParam().moment, [&] { session.signal(GetParam().signal); }));
    const auto status = session.wait_for_stop_or_end();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status << ", output: " << session.standard_output();
    EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before));
}

std::vector<SignalCase> busy_cases(std::span<const int> signals) {
    std::vector<SignalCase> cases;
    for (const Moment moment : {Moment::taking_keys, Moment::stuck_writing})
        for (const int s : signals) cases.push_back({s, moment});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileBusy, testing::ValuesIn(busy_cases(ending_signals())), case_name);

class StopWhileBusy : public testing::TestWithParam<SignalCase> {};

TEST_P(StopWhileBusy, RestoresBeforeStoppingAndWorksOnAfterContinue) {
    PtySession session(large_kitty_terminal());
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    std::size_t before_stop = session.output().size();
    if (GetParam().moment == Moment::taking_keys) {
        ASSERT_TRUE(stop_in_burst(session, GetParam().signal, before_stop));
    } else {
        ASSERT_TRUE(fault_at(session, GetParam().moment, [&] { session.signal(GetParam().signal); }));
        const auto stopped = session.wait_for_stop_or_end();
        ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
        EXPECT_EQ(WSTOPSIG(*stopped), GetParam().signal);
    }
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before_stop));

    const std::size_t before_continue = session.output().size();
    session.signal(SIGCONT);
    const auto continued = session.wait_for_status();
    ASSERT_TRUE(continued && WIFCONTINUED(*continued));
    EXPECT_TRUE(session.wait_until([&] {
        return session.output().find(ALTERNATE_SCREEN_ON, before_continue) != std::string::npos && raw_modes(session.modes());
    })) << "the screen and the modes were not taken back";
    const std::size_t before_key = session.output().size();
    session.send("a");
    EXPECT_TRUE(session.wait_for_output(FRAME_END, before_key));
    EXPECT_TRUE(ends_on_esc(session, esc_bytes(Persona::kitty)));
}

constexpr int STOP_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU};
INSTANTIATE_TEST_SUITE_P(Signals, StopWhileBusy, testing::ValuesIn(busy_cases(STOP_SIGNALS)), case_name);

class ClosedTerminal : public testing::TestWithParam<Moment> {};

// Ends within this long, using at most this much processor time meanwhile.
constexpr milliseconds HANG_UP_END{1000};
constexpr std::chrono::microseconds HANG_UP_PROCESSOR_TIME{200000};

TEST_P(ClosedTerminal, EndsTheProgramAsAHangUpWithinASecondWithoutSpinning) {
    PtySession session(large_kitty_terminal());
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    std::chrono::microseconds used{};
    std::chrono::steady_clock::time_point closed;
    ASSERT_TRUE(fault_at(session, GetParam(), [&] {
        used = session.processor_time();
        closed = std::chrono::steady_clock::now();
        session.hang_up();
    }));
    const auto left = closed + HANG_UP_END - std::chrono::steady_clock::now();
    const auto status = session.wait_for_stop_or_end(std::chrono::duration_cast<milliseconds>(left));
    const std::chrono::microseconds spent = session.processor_time() - used;
    RecordProperty("processor_us_after_hang_up", static_cast<int>(spent.count()));
    EXPECT_LT(spent, HANG_UP_PROCESSOR_TIME);
    ASSERT_TRUE(status) << "still running a second after the hang-up";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status << ", output: " << session.standard_output();
    EXPECT_EQ(WTERMSIG(*status), SIGHUP);
}

INSTANTIATE_TEST_SUITE_P(Moments, ClosedTerminal,
                         testing::Values(Moment::waiting, Moment::taking_keys, Moment::stuck_writing),
                         [](const testing::TestParamInfo<Moment>& test) { return std::string(name_of(test.param)); });

// A terminal that stops reading for good: Esc still ends the program within
// a second (the unwritten frame dropped), the terminal gets its modes back,
// and the restore waits in its output, should it ever read on.
class StalledTerminal : public testing::TestWithParam<Persona> {};

constexpr milliseconds STALLED_END{1000};

TEST_P(StalledTerminal, StillEndsOnEscWithItsModesRestored) {
    PtySetup setup = large_kitty_terminal();
    setup.persona = GetParam();
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::size_t before = session.output().size();
    session.stop_reading();
    ASSERT_GT(session.stop_reading_until_stuck("a"), 0) << "the program never had to wait for the terminal";
    session.send(esc_bytes(GetParam()));
    const auto status = session.wait_for_status(STALLED_END);
    ASSERT_TRUE(status) << "still running on a stalled terminal";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
    session.resume_reading();
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before)) << "the restore is not in the terminal's output";
}

INSTANTIATE_TEST_SUITE_P(Terminals, StalledTerminal, testing::Values(Persona::xterm_sixel, Persona::kitty),
                         [](const testing::TestParamInfo<Persona>& test) {
                             return std::string(test.param == Persona::kitty ? "Kitty" : "Xterm");
                         });

// The replies come after the bounded wait for them, once the program is
// leaving: it must wait for them and take them, or they stay in the
// terminal's input, where the shell would read them as typed. An ending
// signal leaves at once and then waits; a lone Esc waits for them first, as
// it could be the start of one.
struct WayOut {
    const char* name;
    int signal;  // 0: the Esc key
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class LateReplies : public testing::TestWithParam<WayOut> {};

// The replies are held back until the program, its first saying shown long
// after it stopped waiting for them, is on its way out.
TEST_P(LateReplies, DoNotReachTheShellAfterTheProgramLeaves) {
    PtySetup setup = setup_for(Persona::kitty);
    setup.reply_delay = PATIENCE;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    ASSERT_TRUE(session.replies_held());
    const std::size_t before = session.output().size();
    if (GetParam().signal == 0) {
        const long long read_before = session.program_bytes_read();
        session.send("\x1b");
        // Taken and waited on, or (should it not wait) taken and done with.
        ASSERT_TRUE(session.wait_until([&] {
            return session.program_ended() ||
                   (session.program_bytes_read() > read_before && session.unread_input() == 0 && session.program_sleeps());
        }));
    } else {
        session.signal(GetParam().signal);
        ASSERT_TRUE(session.wait_for_output(ALTERNATE_SCREEN_OFF, before));
    }
    session.send_held_replies();
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status);
    EXPECT_TRUE(GetParam().signal == SIGTSTP ? WIFSTOPPED(*status) : !WIFSTOPPED(*status));
    if (GetParam().signal == 0) {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    }
    EXPECT_EQ(session.left_for_the_shell(), "");
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before));
    EXPECT_EQ(session.output().find("^["), std::string::npos) << "a reply was echoed";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LateReplies,
                         testing::Values(WayOut{"Esc", 0}, WayOut{"SIGTERM", SIGTERM}, WayOut{"SIGSEGV", SIGSEGV},
                                         WayOut{"SIGTSTP", SIGTSTP}),
                         [](const testing::TestParamInfo<WayOut>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
