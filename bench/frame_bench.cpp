// frame_bench [--time SECONDS] [--repeat N]: runs the program on the
// emulated VGA up to its first saying (the same frame sayings-capture writes
// as screen-001.png for that time) and encodes that screen in each terminal
// form, each N times. Prints "form bytes microseconds-per-frame" lines, for
// the comparison with other programs converting the PNG (tools/bench-peers).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "blocks.h"
#include "kitty.h"
#include "placement.h"
#include "session.h"
#include "sixel.h"

namespace {

using Encoder = std::function<std::string(const pc::Screen&)>;

void measure(std::string_view form, const pc::Screen& screen, int repeat, const Encoder& encode) {
    std::vector<double> times;
    std::size_t bytes = 0;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::string frame = encode(screen);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        bytes = frame.size();
    }
    std::sort(times.begin(), times.end());
    std::printf("%.*s %zu %.1f\n", static_cast<int>(form.size()), form.data(), bytes, times[times.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    int time = 0, repeat = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--time") time = std::atoi(argv[i + 1]);
        else if (flag == "--repeat") repeat = std::max(1, std::atoi(argv[i + 1]));
    }
    const pc::SessionResult run = pc::run_session({pc::AdapterKind::vga, time, {}, {}});
    if (run.screens.empty() || !run.screens.front().graphics) {
        std::fputs("frame_bench: the program showed no graphics\n", stderr);
        return 1;
    }
    const pc::Screen& screen = run.screens.front();
    // The image at the screen's own size, as the other programs convert the
    // PNG; the blocks on a terminal of 200 x 60 cells.
    const term::Placement whole{0,
                                0,
                                {screen.width / term::ASSUMED_CELL_WIDTH, screen.height / term::ASSUMED_CELL_HEIGHT},
                                {screen.width, screen.height},
                                {},
                                {term::ASSUMED_CELL_WIDTH, term::ASSUMED_CELL_HEIGHT}};
    const term::Terminal large{200, 60, term::ASSUMED_CELL_WIDTH, term::ASSUMED_CELL_HEIGHT};
    const term::Placement cells = term::place_picture(large, term::Surface::cells);
    // The encoders' memory kept from frame to frame, as the host keeps it.
    term::EncoderScratch scratch;
    measure("sixel", screen, repeat, [&](const pc::Screen& s) { return term::sixel_frame(s, whole, scratch); });
    measure("kitty", screen, repeat, [&](const pc::Screen& s) { return term::kitty_frame(s, whole, {1, 0}, scratch); });
    measure("blocks_200x60", screen, repeat, [&](const pc::Screen& s) {
        return term::blocks_frame(s, large, cells, term::GlyphSet::sextants, term::ColourDepth::direct);
    });
    return 0;
}
