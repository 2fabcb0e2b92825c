// A terminal busy when the program ends, its output full: it reads a few
// kilobytes a second, or pauses for longer than the program takes to end.
// The program ends at once all the same, and its restore waits in the
// terminal's output for the terminal to read on, every mode undone.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

// What the program promises after Esc or an ending signal on any terminal.
constexpr milliseconds END_BOUND{1000};
// The slow terminal: about 3 KB a second, in pieces further apart than a
// terminal that gave up on its reader would wait.
constexpr std::size_t SLOW_PIECE = 2048;
constexpr milliseconds SLOW_STEP{700};
// The pausing terminal reads nothing for this long after the way out.
constexpr milliseconds PAUSE{1500};

enum class Pace { slow, pausing };

struct BusyCase {
    const char* name;
    Persona persona;
    int signal;  // 0: the Esc key
    Pace pace;
};

void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.name; }

class BusyTerminalAtExit : public testing::TestWithParam<BusyCase> {};

TEST_P(BusyTerminalAtExit, EndsAtOnceAndTheRestoreReachesIt) {
    const BusyCase& c = GetParam();
    PtySetup setup = setup_for(c.persona);
    setup.columns = 200;
    setup.rows = 60;
    setup.pixel_width = 1600;
    setup.pixel_height = 960;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::size_t before = session.output().size();
    session.stop_reading();
    ASSERT_GT(session.stop_reading_until_stuck("a"), 0) << "the program never had to wait for the terminal";
    if (c.pace == Pace::slow) session.read_slowly(SLOW_PIECE, SLOW_STEP);
    const auto way_out = std::chrono::steady_clock::now();
    if (c.signal == 0) {
        session.send(esc_bytes(c.persona));
    } else {
        session.signal(c.signal);
    }
    const auto status = session.wait_for_stop_or_end(END_BOUND);
    ASSERT_TRUE(status) << "still running " << END_BOUND.count() << " ms after the way out";
    EXPECT_TRUE(c.signal == 0 ? WIFEXITED(*status) && WEXITSTATUS(*status) == 0
                              : WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal);
    if (c.pace == Pace::slow) {
        EXPECT_TRUE(session.wait_for_output(ALTERNATE_SCREEN_OFF, before)) << "the restore never came at the slow pace";
    } else {
        session.read_for(std::chrono::duration_cast<milliseconds>(way_out + PAUSE - std::chrono::steady_clock::now()));
    }
    session.resume_reading();
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before));
}

INSTANTIATE_TEST_SUITE_P(Terminals, BusyTerminalAtExit,
                         testing::Values(BusyCase{"XtermEscSlow", Persona::xterm_sixel, 0, Pace::slow},
                                         BusyCase{"XtermEscPausing", Persona::xterm_sixel, 0, Pace::pausing},
                                         BusyCase{"XtermSigtermSlow", Persona::xterm_sixel, SIGTERM, Pace::slow},
                                         BusyCase{"XtermSigtermPausing", Persona::xterm_sixel, SIGTERM, Pace::pausing},
                                         BusyCase{"KittyEscSlow", Persona::kitty, 0, Pace::slow},
                                         BusyCase{"KittyEscPausing", Persona::kitty, 0, Pace::pausing},
                                         BusyCase{"KittySigtermSlow", Persona::kitty, SIGTERM, Pace::slow},
                                         BusyCase{"KittySigtermPausing", Persona::kitty, SIGTERM, Pace::pausing}),
                         [](const testing::TestParamInfo<BusyCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
