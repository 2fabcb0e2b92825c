/*
 * Checks that tmux_passthrough doubles each escape byte of its input and puts the result between
 * "\x1bPtmux;" and "\x1b\\", which empty input gets as well.
 */
#include "wrappers.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TmuxPassthrough, DoublesEveryEscape) {
    struct Case {
        std::string_view in, out;
    };
    for (const auto& [in, out] : {Case{"", ""}, Case{"plain", "plain"}, Case{"\x1b", "\x1b\x1b"},
                                  Case{"\x1b_Ga=T;AA\x1b\\", "\x1b\x1b_Ga=T;AA\x1b\x1b\\"},
                                  Case{"a\x1b\x1b" "b", "a\x1b\x1b\x1b\x1b" "b"}})
        EXPECT_EQ(tmux_passthrough(in), "\x1bPtmux;" + std::string(out) + "\x1b\\") << in;
}

}  // namespace
}  // namespace term
