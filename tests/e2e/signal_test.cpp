// Signals from outside: each ending one restores the terminal and ends the
// program by that signal; a stop restores it before stopping and a continue
// takes the screen back.
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "session_checks.h"

namespace e2e {
namespace {

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalAndEndsByThatSignal) {
    PtySession session(setup_for(Persona::kitty));
    ASSERT_TRUE(session.wait_for_frames(1));
    const std::size_t before = session.output().size();
    session.signal(GetParam());
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), GetParam());
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::ValuesIn(ending_signals()),
                         [](const testing::TestParamInfo<int>& test) { return signal_name(test.param); });

// As under nohup, or a job a shell without job control started in the background.
TEST(IgnoredSignal, StaysIgnored) {
    PtySetup setup = setup_for(Persona::xterm_sixel);
    setup.ignored_signals = {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGTSTP, SIGRTMIN};
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    for (const int s : setup.ignored_signals) session.signal(s);
    // Stopped or ended by one of them, it draws no saying for the key, and
    // its first state change is not the exit on Esc.
    const int frames = session.frames();
    session.send("a");
    EXPECT_TRUE(session.wait_for_frames(frames + 1));
    EXPECT_TRUE(ends_on_esc(session)) << "the program stopped or ended";
}

TEST(StopSignal, RestoresBeforeStoppingAndTakesTheScreenBackOnContinue) {
    PtySession session(setup_for(Persona::xterm_sixel));
    ASSERT_TRUE(session.wait_for_frames(1));
    const std::size_t before_stop = session.output().size();
    session.signal(SIGTSTP);
    const auto stopped = session.wait_for_status();
    ASSERT_TRUE(stopped && WIFSTOPPED(*stopped));
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before_stop));

    const std::size_t before_continue = session.output().size();
    const int frames = session.frames();
    session.signal(SIGCONT);
    const auto continued = session.wait_for_status();
    ASSERT_TRUE(continued && WIFCONTINUED(*continued));
    ASSERT_TRUE(session.wait_for_frames(frames + 1));
    EXPECT_NE(session.output().find(ALTERNATE_SCREEN_ON, before_continue), std::string::npos);
    EXPECT_TRUE(raw_modes(session.modes()));

    EXPECT_TRUE(ends_on_esc(session));
}

}  // namespace
}  // namespace e2e
