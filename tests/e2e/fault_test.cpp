// Faults while the program is busy: a signal or a closed terminal while it
// takes a burst of keys, or while it is stuck writing a frame to a terminal
// that does not read; Esc on a terminal that stopped reading for good; and
// terminal replies that come after the program stopped waiting for them.
// (Signals while it waits for a key are in signal_test.cpp.)
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <chrono>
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

// Keys enough to keep the program drawing sayings well past the fault.
constexpr int BURST_KEYS = 10000;
// The fault comes this long after the burst, the program at work on it.
constexpr milliseconds INTO_THE_BURST{5};
constexpr int BURST_OVER_LOOKS = 5;

PtySetup large_kitty_terminal() {
    PtySetup setup = setup_for(Persona::kitty);
    setup.columns = 200;
    setup.rows = 60;
    setup.pixel_width = 1600;
    setup.pixel_height = 960;
    return setup;
}

// Brings the program, showing its first saying, to `moment`; the fault is
// to come at once.
testing::AssertionResult bring_to(PtySession& session, Moment moment, int burst_keys = BURST_KEYS) {
    switch (moment) {
    case Moment::waiting: break;
    case Moment::taking_keys:
        session.send(std::string(static_cast<std::size_t>(burst_keys), 'a'));
        session.read_for(INTO_THE_BURST);
        // Keys still unread, or the program awake on those it has read. (A
        // single look at it asleep with nothing unread proves nothing: the
        // system may not have handed it the next keys yet, or it waits for
        // the terminal to take a frame. Over after a few such looks.)
        for (int look = 1; session.unread_input() == 0 && session.program_sleeps(); ++look) {
            if (look == BURST_OVER_LOOKS) return testing::AssertionFailure() << "the burst was over before the fault";
            session.read_for(milliseconds(1));
        }
        break;
    case Moment::stuck_writing:
        if (session.stop_reading_until_stuck("a") == 0) return testing::AssertionFailure() << "the program never got stuck";
        break;
    }
    return testing::AssertionSuccess();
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
    ASSERT_TRUE(bring_to(session, GetParam().moment));
    session.signal(GetParam().signal);
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status)) << "status " << *status << ", output: " << session.standard_output();
    EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
    session.read_for(milliseconds(50));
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
    const std::size_t before_stop = session.output().size();
    ASSERT_TRUE(bring_to(session, GetParam().moment));
    session.signal(GetParam().signal);
    const auto stopped = session.wait_for_status();
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
    EXPECT_EQ(WSTOPSIG(*stopped), GetParam().signal);
    session.read_for(milliseconds(50));
    EXPECT_TRUE(restored(session, before_stop));

    const std::size_t before_continue = session.output().size();
    session.signal(SIGCONT);
    const auto continued = session.wait_for_status();
    ASSERT_TRUE(continued && WIFCONTINUED(*continued));
    ASSERT_TRUE(session.wait_until_idle());
    EXPECT_NE(session.output().find(ALTERNATE_SCREEN_ON, before_continue), std::string::npos);
    EXPECT_TRUE(raw_modes(session.modes()));
    const std::size_t before_key = session.output().size();
    session.send("a");
    EXPECT_TRUE(session.wait_for_output(FRAME_END, before_key));
    const std::size_t before_esc = session.output().size();
    session.send(esc_bytes(Persona::kitty));
    const auto ended = session.wait_for_status();
    ASSERT_TRUE(ended && WIFEXITED(*ended));
    EXPECT_EQ(WEXITSTATUS(*ended), 0);
    session.read_for(milliseconds(50));
    EXPECT_TRUE(restored(session, before_esc));
}

constexpr int STOP_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU};
INSTANTIATE_TEST_SUITE_P(Signals, StopWhileBusy, testing::ValuesIn(busy_cases(STOP_SIGNALS)), case_name);

class ClosedTerminal : public testing::TestWithParam<Moment> {};

// Ends within this long, using at most this much processor time meanwhile.
constexpr milliseconds HANG_UP_END{1000};
constexpr std::chrono::microseconds HANG_UP_PROCESSOR_TIME{200000};
// Keys that would take the program well over that time to draw.
constexpr int HANG_UP_BURST_KEYS = 50000;

TEST_P(ClosedTerminal, EndsTheProgramAsAHangUpWithinASecondWithoutSpinning) {
    PtySession session(large_kitty_terminal());
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    ASSERT_TRUE(bring_to(session, GetParam(), HANG_UP_BURST_KEYS));
    const std::chrono::microseconds used = session.processor_time();
    session.hang_up();
    const auto status = session.wait_for_status(HANG_UP_END);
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

// A terminal that stops reading for good: Esc still ends the program (the
// unwritten frame dropped), and the terminal gets its modes back.
class StalledTerminal : public testing::TestWithParam<Persona> {};

TEST_P(StalledTerminal, StillEndsOnEscWithItsModesRestored) {
    PtySetup setup = large_kitty_terminal();
    setup.persona = GetParam();
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    session.stop_reading();
    ASSERT_GT(session.stop_reading_until_stuck("a"), 0) << "the program never had to wait for the terminal";
    session.send(esc_bytes(GetParam()));
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status) << "still running on a stalled terminal";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(same_modes(session.modes(), session.initial_modes()));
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

// The replies come this long after the queries: late, but within the two
// seconds the program expects them for.
constexpr milliseconds REPLIES_LATE{1500};
constexpr milliseconds LEAVING{50};

TEST_P(LateReplies, DoNotReachTheShellAfterTheProgramLeaves) {
    PtySetup setup = setup_for(Persona::kitty);
    setup.reply_delay = PATIENCE;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output("\x1b[c"));
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::size_t before = session.output().size();
    if (GetParam().signal == 0) {
        session.send("\x1b");
    } else {
        session.signal(GetParam().signal);
        ASSERT_TRUE(session.wait_for_output(ALTERNATE_SCREEN_OFF, before));
    }
    session.read_for(std::chrono::duration_cast<milliseconds>(REPLIES_LATE - (std::chrono::steady_clock::now() - asked)));
    session.send_held_replies();
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status);
    EXPECT_TRUE(GetParam().signal == SIGTSTP ? WIFSTOPPED(*status) : !WIFSTOPPED(*status));
    if (GetParam().signal == 0) {
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    }
    session.read_for(LEAVING);
    EXPECT_TRUE(restored(session, before));
    EXPECT_EQ(session.unread_input(), 0);
    EXPECT_EQ(session.output().find("^["), std::string::npos) << "a reply was echoed";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LateReplies,
                         testing::Values(WayOut{"Esc", 0}, WayOut{"SIGTERM", SIGTERM}, WayOut{"SIGSEGV", SIGSEGV},
                                         WayOut{"SIGTSTP", SIGTSTP}),
                         [](const testing::TestParamInfo<WayOut>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
