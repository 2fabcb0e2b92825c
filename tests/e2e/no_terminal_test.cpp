// Without a controlling terminal there is no display adapter: the program
// refuses, on standard output only.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "program_paths.h"
#include "pty_session.h"

namespace e2e {
namespace {

struct Refusal {
    const char* program;
    const char* message;
};

class NoTerminal : public testing::TestWithParam<Refusal> {};

TEST_P(NoTerminal, RefusesWithItsLineAndStatus255) {
    const DetachedRun run = run_without_terminal(GetParam().program);
    EXPECT_EQ(run.standard_output, GetParam().message);
    EXPECT_EQ(run.standard_error, "");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 255);
}

INSTANTIATE_TEST_SUITE_P(Programs, NoTerminal,
                         testing::Values(Refusal{SAYINGS, STANDARD_REFUSAL}, Refusal{SAYINGS7, VIDEO7_REFUSAL}));

}  // namespace
}  // namespace e2e
