// program_count PROGRAM PERSONA COLUMNSxROWS@WIDTHxHEIGHT KEYS [ahead]: the
// real program on a pseudo-terminal, as a user has it, the harness playing
// the terminal: its first frame, then KEYS keys, each typed once the frame
// before is drawn (or, with `ahead`, all typed at once, one frame after
// them), then Esc. Run twice under callgrind, with two numbers of keys, it
// gives the instructions of a key in the real program: the difference of
// the two counts over the difference of the keys, start-up and exit left
// out. PERSONA is xterm_sixel, kitty or attributes_only (block characters).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pty_session.h"

namespace {

constexpr std::string_view FRAME_END = "\x1b[?2026l";
// Under callgrind the program runs some fifty times slower.
constexpr e2e::milliseconds SLOW_PATIENCE{120000};
constexpr const char* USAGE =
    "usage: program_count PROGRAM xterm_sixel|kitty|attributes_only COLUMNSxROWS@WIDTHxHEIGHT KEYS [ahead]\n";

bool persona_named(std::string_view name, e2e::Persona& persona) {
    if (name == "xterm_sixel") persona = e2e::Persona::xterm_sixel;
    else if (name == "kitty") persona = e2e::Persona::kitty;
    else if (name == "attributes_only") persona = e2e::Persona::attributes_only;
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) return std::fputs(USAGE, stderr), 2;
    e2e::PtySetup setup;
    setup.program = argv[1];
    int cell_width = 0, cell_height = 0;
    if (!persona_named(argv[2], setup.persona) ||
        std::sscanf(argv[3], "%dx%d@%dx%d", &setup.columns, &setup.rows, &cell_width, &cell_height) != 4)
        return std::fputs(USAGE, stderr), 2;
    setup.pixel_width = setup.columns * cell_width;
    setup.pixel_height = setup.rows * cell_height;
    const int keys = std::atoi(argv[4]);
    const bool ahead = argc == 6 && std::string_view(argv[5]) == "ahead";

    e2e::PtySession session(setup);
    if (!session.wait_for_output(FRAME_END, 0, SLOW_PATIENCE)) return std::fputs("program_count: no first frame\n", stderr), 1;
    if (ahead) {
        const int frames = session.frames();
        session.send(std::string(static_cast<std::size_t>(keys), 'a'));
        if (!session.wait_for_frames(frames + 1, SLOW_PATIENCE) || !session.wait_until_idle(SLOW_PATIENCE))
            return std::fputs("program_count: no frame after the keys\n", stderr), 1;
    } else {
        for (int key = 0; key < keys; ++key) {
            const int frames = session.frames();
            session.send("a");
            if (!session.wait_for_frames(frames + 1, SLOW_PATIENCE) ||
                !session.wait_until([&] { return session.program_sleeps(); }, SLOW_PATIENCE))
                return std::fputs("program_count: no frame after a key\n", stderr), 1;
        }
    }
    session.send("\x1b");
    return session.wait_for_status(SLOW_PATIENCE) == 0 ? 0 : 1;
}
