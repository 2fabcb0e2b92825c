// sayings-capture: runs the program's real entry and loop on the emulated
// PC with a chosen adapter, clock and keys, and writes the screen as a PNG
// each time the program waits for a key.
// --saying picks a clock whose first saying is the chosen entry.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapter_names.h"
#include "key_names.h"
#include "picture.h"
#include "png.h"
#include "runtime.h"
#include "saying_table.h"
#include "session.h"

namespace {

constexpr const char* USAGE =
    "usage: sayings-capture [--edition standard|video7] --adapter none|cga|ega|ega64|egamono|herc|vga|plainvga\n"
    "                       --time SECONDS|--saying ENTRY [--keys KEYS] [--driver-dir DIR] --out DIR\n"
    "KEYS: comma-separated names or codes (a, Space, F1, Esc, Ctrl+C, 0x11b); Esc follows the last.\n";

struct Options {
    std::string edition = "standard";
    std::optional<pc::AdapterKind> adapter;
    std::optional<long long> time;
    std::optional<int> saying;
    std::vector<int> keys;
    std::filesystem::path driver_dir;
    std::filesystem::path out;
};

int usage(const char* problem) {
    std::fprintf(stderr, "sayings-capture: %s\n%s", problem, USAGE);
    return 2;
}

// Parses the arguments; an error message on failure.
std::optional<std::string> parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return "missing value after " + std::string(flag);
        const std::string_view value = argv[++i];
        if (flag == "--edition") {
            if (value != "standard" && value != "video7") return "unknown edition " + std::string(value);
            o.edition = value;
        } else if (flag == "--adapter") {
            o.adapter = pc::adapter_named(value);
            if (!o.adapter) return "unknown adapter " + std::string(value);
        } else if (flag == "--time") {
            char* end = nullptr;
            o.time = std::strtoll(argv[i], &end, 10);
            if (!end || *end || value.empty()) return "bad time " + std::string(value);
        } else if (flag == "--saying") {
            char* end = nullptr;
            const long entry = std::strtol(argv[i], &end, 10);
            if (!end || *end || value.empty() || entry < 0 || entry >= SAYING_COUNT)
                return "bad saying " + std::string(value);
            o.saying = static_cast<int>(entry);
        } else if (flag == "--keys") {
            const auto keys = key_codes(value);
            if (!keys) return "bad key list " + std::string(value);
            o.keys = *keys;
        } else if (flag == "--driver-dir") {
            o.driver_dir = std::filesystem::absolute(value);
        } else if (flag == "--out") {
            o.out = value;
        } else {
            return "unknown option " + std::string(flag);
        }
    }
    if (!o.adapter) return std::string("--adapter is required");
    if (o.time.has_value() == o.saying.has_value()) return std::string("one of --time and --saying is required");
    if (o.out.empty()) return std::string("--out is required");
    return std::nullopt;
}

// The files of a real directory, as the emulated PC's current directory.
pc::Directory read_directory(const std::filesystem::path& path) {
    pc::Directory files;
    if (path.empty()) return files;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// The first clock whose first saying is this entry. The program seeds the
// generator with the clock's low 16 bits and draws the entry first, so these
// clocks give every first draw there is.
std::optional<std::int32_t> clock_showing(int entry) {
    for (std::int32_t clock = 0; clock <= 0xFFFF; ++clock) {
        pc::srand(static_cast<unsigned>(clock));
        if (pc::rand() % SAYING_COUNT == entry) return clock;
    }
    return std::nullopt;
}

// This binary holds one edition; the other edition's capture tool lies beside it.
int run_other_edition(const std::string& edition, char** argv) {
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const auto other = self.parent_path() / ("sayings-capture-" + edition);
    execv(other.c_str(), argv);
    std::fprintf(stderr, "sayings-capture: cannot run %s: %s\n", other.c_str(), std::strerror(errno));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (const auto problem = parse(argc, argv, o)) return usage(problem->c_str());
    if (o.edition != CAPTURE_EDITION) return run_other_edition(o.edition, argv);

    std::error_code error;
    std::filesystem::create_directories(o.out, error);
    const auto clock = o.saying ? clock_showing(*o.saying) : static_cast<std::int32_t>(*o.time);
    if (!clock) return usage("no clock shows that saying first");
    if (o.saying) std::printf("clock %d\n", *clock);
    pc::SessionSetup setup{*o.adapter, *clock, o.keys, read_directory(o.driver_dir)};
    const pc::SessionResult result = pc::run_session(setup);

    for (std::size_t i = 0; i < result.screens.size(); ++i) {
        const pc::Screen& screen = result.screens[i];
        std::array<char, 32> name{};
        std::snprintf(name.data(), name.size(), "screen-%03zu.png", i + 1);
        if (!screen.graphics) {
            std::printf("%s: text mode, not written\n", name.data());
            continue;
        }
        const auto png = term::indexed_png(term::image_of(screen));
        std::ofstream file(o.out / name.data(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!file) {
            std::fprintf(stderr, "sayings-capture: cannot write %s\n", (o.out / name.data()).c_str());
            return 2;
        }
        std::printf("%s\n", (o.out / name.data()).c_str());
    }
    std::fputs(result.output.c_str(), stdout);
    std::printf("exit %d\n", result.status);
    return 0;
}
