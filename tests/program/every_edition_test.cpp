// What both programs do alike, built into each program's tests.
#include <gtest/gtest.h>

#include "program_run.h"
#include "sequence_check.h"

namespace {

TEST(EveryEdition, EachPassDrawsTheSayingAndThenTheColourFromTheOneSequence) {
    const auto r = run(pc::AdapterKind::vga, 31337, std::vector<int>(60, ' '));
    EXPECT_EQ(sequence_mismatch(r, 31337), "");
}

}  // namespace
