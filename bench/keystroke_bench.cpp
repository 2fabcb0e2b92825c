// The whole cost of one keystroke: split a saying, draw it on the emulated
// screen, read the screen back and encode it for the terminal, in every
// output form, for the 640 x 480 and 800 x 600 screens. The unseen rows are
// a key typed ahead, whose saying nobody sees; the capture rows stop after
// reading the screen back.
#include <benchmark/benchmark.h>

#include <string>

#include "keystroke.h"
#include "runtime.h"
#include "saying_table.h"

namespace {

void keystroke(benchmark::State& state, bool video7, bench::Form form, int columns, int rows) {
    bench::start_graphics(video7);
    pc::srand(1234);
    const term::Terminal terminal{columns, rows, 8, 16};
    std::size_t bytes = 0;
    int frame = 0;
    for (auto _ : state) {
        bytes += bench::keystroke(pc::rand() % SAYING_COUNT, form, terminal, frame++);
    }
    state.counters["bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
    bench::stop_graphics();
}

void register_all() {
    for (bool video7 : {false, true})
        for (const bench::FormName& f : bench::FORMS)
            for (auto [columns, rows] : {std::pair{80, 24}, std::pair{200, 60}}) {
                const std::string name = std::string("keystroke/") + (video7 ? "800x600/" : "640x480/") +
                                         std::string(f.name) + "/" + std::to_string(columns) + "x" +
                                         std::to_string(rows);
                benchmark::RegisterBenchmark(name.c_str(), keystroke, video7, f.form, columns, rows)
                    ->Unit(benchmark::kMicrosecond);
            }
}

const int registered = (register_all(), 0);

}  // namespace

BENCHMARK_MAIN();
