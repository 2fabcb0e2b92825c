// Time and bytes per frame of a saying for each terminal output form, and
// libsixel's encoder on the same indexed frame. With SAYINGS_BENCH_ITERATIONS
// set, each benchmark runs exactly that many times, so a run under callgrind
// (tools/bench) gives the processor instructions per frame of each encoder.
#include <benchmark/benchmark.h>
#include <sixel/sixel.h>

#include <cstdlib>

#include <string>
#include <string_view>
#include <vector>

#include "blocks.h"
#include "kitty.h"
#include "picture.h"
#include "sample_screen.h"
#include "sixel.h"
#include "used_colours.h"

namespace {

using namespace term;

struct PixelCase {
    int screen_width, screen_height;
    Placement placement;
};

// Pixel forms: a saying on 80 x 24 (shrunk) and 240 x 67 (maximised: 2x)
// terminals of 8 x 16 cells, and images of 640 x 480 and 800 x 600 pixels.
PixelCase pixel_case(int which) {
    switch (which) {
        case 0: return {640, 480, place_picture({80, 24, 8, 16}, Surface::pixels, {}, 640)};
        case 1: return {640, 480, place_picture({240, 67, 8, 16}, Surface::pixels, {}, 640)};
        case 2: return {640, 480, {0, 0, {80, 30}, {640, 480}, {}, {8, 16}}};
        default: return {800, 600, {0, 0, {100, 38}, {800, 600}, {}, {8, 16}}};
    }
}

// Exactly this many iterations when SAYINGS_BENCH_ITERATIONS is set.
benchmark::internal::Benchmark* fixed(benchmark::internal::Benchmark* b) {
    if (const char* count = std::getenv("SAYINGS_BENCH_ITERATIONS")) b->Iterations(std::atoll(count));
    return b->Unit(benchmark::kMicrosecond);
}

void label(benchmark::State& state, const PixelCase& c) {
    state.SetLabel(std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height) + " to " +
                   std::to_string(c.placement.pixels.width) + "x" + std::to_string(c.placement.pixels.height));
}

// Sixel commands: each sixel or repeated sixel, colour, carriage return
// and next-band command, which a terminal decodes one by one.
int sixel_commands(std::string_view image) {
    std::size_t at = image.find('q');
    at = image.find_first_of("#!$-?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", at + 1);
    int count = 0;
    while (at < image.size() && image[at] != '\x1b') {
        const char c = image[at++];
        ++count;
        if (c == '#' || c == '!') {
            while (at < image.size() && ((image[at] >= '0' && image[at] <= '9') || image[at] == ';')) ++at;
            if (c == '!') ++at;
        }
    }
    return count;
}

void record(benchmark::State& state, const std::string& frame) {
    state.counters["bytes"] = static_cast<double>(frame.size());
    state.counters["sixel_commands"] = sixel_commands(frame);
}

// Out of line, so that callgrind counts the encoder by this name however
// the optimiser lays it out.
[[gnu::noinline]] std::string ours_sixel_frame(const pc::Screen& screen, const term::Placement& placement,
                                               EncoderScratch& scratch) {
    return term::sixel_frame(screen, placement, scratch);
}

void BM_Sixel(benchmark::State& state) {
    const PixelCase c = pixel_case(static_cast<int>(state.range(0)));
    const pc::Screen screen = sample::saying_screen(c.screen_width, c.screen_height);
    std::string frame;
    EncoderScratch scratch;  // kept from frame to frame, as the host keeps it
    for (auto _ : state) benchmark::DoNotOptimize(frame = ours_sixel_frame(screen, c.placement, scratch));
    record(state, frame);
    label(state, c);
}

int append_output(char* data, int size, void* text) {
    static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
    return size;
}

// libsixel given the same frame, already scaled and reduced to its colours.
void BM_Libsixel(benchmark::State& state) {
    const PixelCase c = pixel_case(static_cast<int>(state.range(0)));
    const Picture picture =
        pool_screen(sample::saying_screen(c.screen_width, c.screen_height), c.placement.pixels.width, c.placement.pixels.height);
    const UsedColours used = used_colours(image_of(picture));
    std::vector<unsigned char> palette;
    for (const pc::Rgb colour : used.colours) palette.insert(palette.end(), {colour.r, colour.g, colour.b});
    std::vector<unsigned char> indexed;
    for (const std::uint8_t index : picture.pixels) indexed.push_back(used.slot[index]);

    sixel_dither_t* dither = nullptr;
    sixel_output_t* output = nullptr;
    std::string frame;
    if (SIXEL_FAILED(sixel_dither_new(&dither, static_cast<int>(used.colours.size()), nullptr)) ||
        SIXEL_FAILED(sixel_output_new(&output, append_output, &frame, nullptr))) {
        state.SkipWithError("libsixel setup failed");
        return;
    }
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        frame.clear();
        pixels = indexed;
        sixel_encode(pixels.data(), picture.width, picture.height, 0, dither, output);
        benchmark::DoNotOptimize(frame);
    }
    sixel_output_unref(output);
    sixel_dither_unref(dither);
    record(state, frame);
    label(state, c);
}

void BM_Kitty(benchmark::State& state) {
    const PixelCase c = pixel_case(static_cast<int>(state.range(0)));
    const pc::Screen screen = sample::saying_screen(c.screen_width, c.screen_height);
    std::string frame;
    EncoderScratch scratch;
    for (auto _ : state) benchmark::DoNotOptimize(frame = kitty_frame(screen, c.placement, {2, 1}, scratch));
    state.counters["bytes"] = static_cast<double>(frame.size());
    label(state, c);
}

// Block forms: glyph set, colour depth, and a terminal of 80 x 24 or 200 x 60.
void BM_Blocks(benchmark::State& state) {
    const auto glyphs = static_cast<GlyphSet>(state.range(0));
    const auto depth = static_cast<ColourDepth>(state.range(1));
    const Terminal terminal = state.range(2) == 0 ? Terminal{80, 24, 8, 16} : Terminal{200, 60, 8, 16};
    const Placement placement = place_picture(terminal, Surface::cells);
    const pc::Screen screen = sample::saying_screen(640, 480);
    std::string frame;
    for (auto _ : state) benchmark::DoNotOptimize(frame = blocks_frame(screen, terminal, placement, glyphs, depth));
    state.counters["bytes"] = static_cast<double>(frame.size());
    constexpr const char* GLYPH_NAMES[] = {"half", "quadrants", "sextants", "braille"};
    constexpr const char* DEPTH_NAMES[] = {"24-bit", "256", "16", "mono"};
    state.SetLabel(std::string(GLYPH_NAMES[state.range(0)]) + " " + DEPTH_NAMES[state.range(1)] + " " +
                   std::to_string(terminal.size.columns) + "x" + std::to_string(terminal.size.rows));
}

const int registered = [] {
    fixed(benchmark::RegisterBenchmark("BM_Sixel", BM_Sixel))->DenseRange(0, 3);
    fixed(benchmark::RegisterBenchmark("BM_Libsixel", BM_Libsixel))->DenseRange(0, 3);
    fixed(benchmark::RegisterBenchmark("BM_Kitty", BM_Kitty))->DenseRange(0, 3);
    fixed(benchmark::RegisterBenchmark("BM_Blocks", BM_Blocks))->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1}});
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
