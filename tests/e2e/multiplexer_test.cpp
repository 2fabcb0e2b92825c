// Inside terminal multiplexers: GNU screen (alone, or inside tmux, whose
// TMUX it inherits) is sent no control string it would take for its
// hardstatus or the outer terminal's title, and inside a tmux without
// passthrough Esc works at once, no reply from outside being waited for;
// through tmux's passthrough no picture is sent, whatever the terminal
// outside answers.
#include <chrono>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

using clock = std::chrono::steady_clock;

constexpr std::string_view STY = "STY=4242.pts-0.host";
constexpr std::string_view TMUX = "TMUX=/tmp/tmux-0/default,4141,0";

struct Place {
    const char* name;
    Persona persona;
    std::vector<std::string> environment;
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

std::string place_name(const testing::TestParamInfo<Place>& info) { return info.param.name; }

// APC, DCS, OSC, PM and SOS: the strings screen keeps for itself.
bool has_control_string(std::string_view output) {
    for (const std::string_view start : {"\x1b_", "\x1bP", "\x1b]", "\x1b^", "\x1bX"})
        if (output.find(start) != std::string_view::npos) return true;
    return false;
}

class InsideScreen : public testing::TestWithParam<Place> {};

TEST_P(InsideScreen, SendsNoControlString) {
    PtySetup setup = setup_for(GetParam().persona);
    setup.environment = GetParam().environment;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    ASSERT_TRUE(ends_on_esc(session));
    EXPECT_FALSE(has_control_string(session.output()));
}

INSTANTIATE_TEST_SUITE_P(
    Places, InsideScreen,
    testing::Values(Place{"Screen", Persona::xterm_sixel, {"TERM=screen.xterm-256color", std::string(STY), "LANG=C.UTF-8"}},
                    Place{"ScreenWithoutSty", Persona::kitty, {"TERM=screen-256color", "LANG=C.UTF-8"}},
                    Place{"ScreenInsideTmux", Persona::kitty,
                          {"TERM=screen.xterm-256color", std::string(STY), std::string(TMUX), "LANG=C.UTF-8"}}),
    place_name);

// An idle program ends within this of Esc (it needs about 30 ms); the reply
// it used to wait for was due 2 s after start.
constexpr std::chrono::milliseconds ESC_AT_ONCE{1000};

class InsideTmux : public testing::TestWithParam<Place> {};

TEST_P(InsideTmux, EndsOnEscAtOnce) {
    PtySetup setup = setup_for(GetParam().persona);
    setup.environment = GetParam().environment;
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    const auto start = clock::now();
    session.send("\x1b");
    ASSERT_TRUE(session.wait_for_stop_or_end(PATIENCE).has_value());
    EXPECT_LT(clock::now() - start, ESC_AT_ONCE);
}

INSTANTIATE_TEST_SUITE_P(
    Places, InsideTmux,
    testing::Values(Place{"TmuxWithoutPassthrough", Persona::tmux, {"TERM=screen", std::string(TMUX), "LANG=C.UTF-8"}},
                    Place{"TmuxWithPassthrough", Persona::tmux_passthrough, {"TERM=screen", std::string(TMUX), "LANG=C.UTF-8"}}),
    place_name);

// tmux 3.3a paints its pane over an image passed through it at its next
// redraw, so with sixel answered from outside the saying still comes in
// characters: the frame holds no DCS string (a sixel image, or one passed
// through tmux) and no kitty image.
TEST(InsideTmuxWithPassthrough, ShowsCharactersThoughTheTerminalOutsideDrawsSixel) {
    PtySetup setup = setup_for(Persona::tmux_passthrough);
    setup.environment = {"TERM=screen", std::string(TMUX), "LANG=C.UTF-8"};
    PtySession session(setup);
    ASSERT_TRUE(session.wait_for_frames(1));
    const std::string_view frame = last_frame(session.output());
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.find("\x1bP"), std::string_view::npos);
    EXPECT_EQ(frame.find("\x1b_G"), std::string_view::npos);
    ASSERT_TRUE(ends_on_esc(session));
}

}  // namespace
}  // namespace e2e
