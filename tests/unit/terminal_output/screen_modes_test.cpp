#include "screen_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace term {
namespace {

// A private mode set (ESC [ ? N h) or reset (ESC [ ? N l), and where it stands.
struct ModeChange {
    int mode;
    char final;
    std::size_t at;
};

// Every private mode change in `bytes` but those of synchronized output,
// which a leave uses to close a frame cut off.
std::vector<ModeChange> mode_changes(std::string_view bytes) {
    constexpr int SYNCHRONIZED_OUTPUT = 2026;
    std::vector<ModeChange> changes;
    for (std::size_t at = bytes.find("\x1b[?"); at != std::string_view::npos; at = bytes.find("\x1b[?", at + 1)) {
        int mode = 0;
        const char* end = std::from_chars(bytes.data() + at + 3, bytes.data() + bytes.size(), mode).ptr;
        if (end == bytes.data() + bytes.size() || (*end != 'h' && *end != 'l') || mode == SYNCHRONIZED_OUTPUT) continue;
        changes.push_back({mode, *end, at});
    }
    return changes;
}

TEST(ScreenModes, LeavingUndoesEnteringInReverseOrder) {
    for (const bool kitty : {true, false}) {
        SCOPED_TRACE(kitty ? "kitty" : "plain");
        Presentation presentation;
        if (kitty) presentation.protocol = Protocol::kitty;
        const ScreenModes modes = screen_modes(presentation, kitty);
        const std::vector<ModeChange> entering = mode_changes(modes.screen + modes.keyboard);
        const std::vector<ModeChange> leaving = mode_changes(modes.leave);
        ASSERT_FALSE(entering.empty());
        ASSERT_EQ(leaving.size(), entering.size());
        for (std::size_t i = 0; i < entering.size(); ++i) {
            const ModeChange& undone = entering[entering.size() - 1 - i];
            EXPECT_EQ(leaving[i].mode, undone.mode);
            EXPECT_EQ(leaving[i].final, undone.final == 'h' ? 'l' : 'h');
        }
        // The keyboard's flags are pushed after the screen is set up, and
        // popped before it is put back.
        EXPECT_EQ(modes.keyboard.find("\x1b[>") != std::string::npos, kitty);
        const std::size_t pop = modes.leave.find("\x1b[<u");
        EXPECT_EQ(pop != std::string::npos, kitty);
        if (kitty) {
            EXPECT_LT(pop, leaving.front().at);
        }
        EXPECT_EQ(modes.leave.find("\x1b_Ga=d") != std::string::npos, kitty) << "kitty images deleted";
        // The screen is erased, the cursor at its top, in the terminal's own
        // colours before the alternate screen is left, so a terminal without
        // one is left blank.
        const std::size_t erase = modes.leave.find("\x1b[H\x1b[2J");
        ASSERT_NE(erase, std::string::npos);
        EXPECT_LT(modes.leave.rfind("\x1b[0m"), erase);
        EXPECT_LT(erase, leaving.back().at);
    }
}

}  // namespace
}  // namespace term
