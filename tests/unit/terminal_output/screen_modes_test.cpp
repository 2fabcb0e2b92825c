#include "screen_modes.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(ScreenModes, LeavingUndoesEnteringInReverseOrder) {
    Presentation kitty;
    kitty.protocol = Protocol::kitty;
    const ScreenModes modes = screen_modes(kitty, true);
    const std::string_view leave = modes.leave;
    EXPECT_EQ(modes.screen, "\x1b[?1049h\x1b[?25l") << "the alternate screen first";
    EXPECT_EQ(modes.keyboard, "\x1b[>1u");
    EXPECT_LT(leave.find("\x1b[<u"), leave.find("\x1b[?25h"));
    EXPECT_LT(leave.find("\x1b[?25h"), leave.find("\x1b[?1049l"));
    EXPECT_NE(leave.find("\x1b_Ga=d"), std::string_view::npos) << "kitty images deleted";

    const ScreenModes plain = screen_modes({}, false);
    EXPECT_EQ(plain.keyboard, "");
    EXPECT_EQ(plain.leave.find("\x1b[<u"), std::string::npos);
    EXPECT_EQ(plain.leave.find("\x1b_G"), std::string::npos);
}

}  // namespace
}  // namespace term
