// saying-report: lists each built-in saying's lines with their widths in
// Triplex font units and their lengths, and the size it gets on the 640, 720
// and 800 pixel wide screens. With --check it tests every property of the
// table the rest of the program relies on and exits 1 naming each that fails.
// It measures with the program's own graphics library, font and size search,
// and draws each saying with the renderer on the emulated PC's screens to see
// where its lines go.
#include <cstdio>
#include <string_view>

#include "measured_table.h"
#include "report.h"
#include "table_properties.h"

namespace {

constexpr const char* USAGE = "usage: saying-report [--check]\n";

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "saying-report: unknown option %s\n%s", argv[i], USAGE);
            return 2;
        }
    }
    const auto measured = measure_table();
    if (const auto* problem = std::get_if<std::string>(&measured)) {
        std::printf("cannot measure the table: %s\n", problem->c_str());
        return 1;
    }
    const MeasuredTable& table = std::get<MeasuredTable>(measured);
    if (!check) {
        print_report(table);
        return 0;
    }
    PropertyLog log;
    check_text(log, table.sayings);
    check_layout(log, table);
    for (const std::string& failure : log.failures()) std::puts(failure.c_str());
    const std::size_t failed = log.failures().size();
    if (failed == 0)
        std::puts("all properties hold");
    else if (failed == 1)
        std::puts("1 property fails");
    else
        std::printf("%zu properties fail\n", failed);
    return failed == 0 ? 0 : 1;
}
