// The whole cost of one keystroke: split a saying, draw it on the emulated
// screen, read the screen back and encode it for the terminal, in every
// output form, for the 640 x 480 and 800 x 600 screens.
#include <benchmark/benchmark.h>

#include <string>

#include "adapter.h"
#include "blocks.h"
#include "draw_saying.h"
#include "drivers.h"
#include "graphics.h"
#include "kitty.h"
#include "placement.h"
#include "runtime.h"
#include "saying_table.h"
#include "screen.h"
#include "sixel.h"
#include "split_saying.h"
#include "triplex_font.h"
#include "video7_driver.h"

namespace {

enum class form { kitty, sixel, blocks_direct, blocks_256 };

void start(bool video7) {
    pc::install_adapter(pc::AdapterKind::vga);
    registerfardriver(video7 ? video7_driver_image() : egavga_driver_image());
    registerfarfont(triplex_font_image());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

std::string encode(const pc::Screen& screen, form f, const term::Terminal& terminal, int frame) {
    switch (f) {
    case form::kitty:
        return term::kitty_frame(screen, term::place_picture(terminal, term::Surface::pixels),
                                 {1 + frame % 2, frame ? 2 - frame % 2 : 0});
    case form::sixel: return term::sixel_frame(screen, term::place_picture(terminal, term::Surface::pixels));
    case form::blocks_direct:
        return term::blocks_frame(screen, terminal, term::place_picture(terminal, term::Surface::cells),
                                  term::GlyphSet::sextants, term::ColourDepth::direct);
    case form::blocks_256:
        return term::blocks_frame(screen, terminal, term::place_picture(terminal, term::Surface::cells),
                                  term::GlyphSet::sextants, term::ColourDepth::xterm256);
    }
    return {};
}

void keystroke(benchmark::State& state, bool video7, form f, int columns, int rows) {
    start(video7);
    pc::srand(1234);
    const term::Terminal terminal{columns, rows, 8, 16};
    line_buffer buffer{};
    std::size_t bytes = 0;
    int frame = 0;
    for (auto _ : state) {
        line_node* head = nullptr;
        std::int16_t count = 0;
        split_saying(saying_table[pc::rand() % SAYING_COUNT], &head, &count, buffer);
        draw_saying(head, count);
        const std::string out = encode(pc::capture_screen(), f, terminal, frame++);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
    restorecrtmode();
}

void register_all() {
    const struct {
        const char* name;
        form f;
    } forms[] = {{"kitty", form::kitty}, {"sixel", form::sixel}, {"blocks24", form::blocks_direct}, {"blocks256", form::blocks_256}};
    for (bool video7 : {false, true})
        for (const auto& f : forms)
            for (auto [columns, rows] : {std::pair{80, 24}, std::pair{200, 60}}) {
                const std::string name = std::string("keystroke/") + (video7 ? "800x600/" : "640x480/") + f.name + "/" +
                                         std::to_string(columns) + "x" + std::to_string(rows);
                benchmark::RegisterBenchmark(name.c_str(), keystroke, video7, f.f, columns, rows)->Unit(benchmark::kMicrosecond);
            }
}

const int registered = (register_all(), 0);

}  // namespace

BENCHMARK_MAIN();
