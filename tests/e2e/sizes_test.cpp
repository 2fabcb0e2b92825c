// Sizes no terminal has, told in replies (cells, pixels, the largest sixel
// image) or by the kernel: the program draws a frame of bounded size and
// still ends on Esc.
#include <sys/wait.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frames.h"
#include "session_checks.h"

namespace e2e {
namespace {

// A frame of a saying on the largest terminal believed is well under this.
constexpr std::size_t FEW_MEGABYTES = 4 << 20;

struct SizeCase {
    std::string name;
    PtySetup setup;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

const Persona PERSONAS[] = {Persona::xterm_sixel, Persona::kitty, Persona::attributes_only};

std::string persona_name(Persona persona) {
    switch (persona) {
    case Persona::xterm_sixel: return "Sixel";
    case Persona::kitty: return "Kitty";
    case Persona::attributes_only: return "Blocks";
    case Persona::tmux: return "Tmux";
    case Persona::tmux_passthrough: return "TmuxPassthrough";
    case Persona::silent: break;
    }
    return "Silent";
}

std::vector<SizeCase> size_cases() {
    struct Value {
        const char* name;
        const char* digits;
    };
    const Value values[] = {{"Zero", "0"},           {"One", "1"}, {"Max16Bit", "65535"}, {"HundredThousand", "100000"},
                            {"Overflowing", "99999999999999999999"}};
    std::vector<SizeCase> cases;
    for (const Persona persona : PERSONAS) {
        // Replies: on a terminal whose kernel size is all zero, so they count.
        for (const Value& v : values) {
            PtySetup setup = setup_for(persona);
            setup.columns = setup.rows = setup.pixel_width = setup.pixel_height = 0;
            const std::string both = std::string(v.digits) + ";" + v.digits;
            setup.replies_instead = {{"\x1b[14t", "\x1b[4;" + both + "t"},
                                     {"\x1b[16t", "\x1b[6;" + both + "t"},
                                     {"\x1b[18t", "\x1b[8;" + both + "t"},
                                     {"\x1b[?2;4;0S", "\x1b[?2;0;" + both + "S"}};
            cases.push_back({persona_name(persona) + "Replies" + v.name, setup});
        }
        // The kernel's window size: the largest it can hold, with and without pixels.
        for (const int pixels : {0, 65535}) {
            PtySetup setup = setup_for(persona);
            setup.columns = setup.rows = 65535;
            setup.pixel_width = setup.pixel_height = pixels;
            cases.push_back({persona_name(persona) + "Window65535" + (pixels ? "WithPixels" : ""), setup});
        }
    }
    return cases;
}

class AbsurdSize : public testing::TestWithParam<SizeCase> {};

TEST_P(AbsurdSize, GivesABoundedFrameAndEscStillEnds) {
    PtySession session(GetParam().setup);
    ASSERT_TRUE(session.wait_for_output(FRAME_END));
    const std::string_view frame = last_frame(session.output());
    RecordProperty("frame_bytes", static_cast<int>(frame.size()));
    EXPECT_LE(frame.size(), FEW_MEGABYTES);
    const std::size_t before_esc = session.output().size();
    session.send(esc_bytes(GetParam().setup.persona));
    const auto status = session.wait_for_status();
    ASSERT_TRUE(status && WIFEXITED(*status)) << "no exit on Esc";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    ASSERT_TRUE(session.take_all_output());
    EXPECT_TRUE(restored(session, before_esc));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AbsurdSize, testing::ValuesIn(size_cases()),
                         [](const testing::TestParamInfo<SizeCase>& test) { return test.param.name; });

}  // namespace
}  // namespace e2e
