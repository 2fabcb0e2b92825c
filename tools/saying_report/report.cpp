/*
 * Prints, for each saying, its size on each screen width and then its lines. A shared index ties
 * each size to its saying and each width to its line, so those lists must keep the same order.
 */
#include "report.h"

#include <cstdio>

void print_report(const MeasuredTable& table) {
    const std::vector<const ScreenLayout*> screens = one_screen_per_width(table);
    std::puts("[index] chosen size per screen width; then per line: font units, characters, |text|");
    for (std::size_t i = 0; i < table.sayings.size(); ++i) {
        std::printf("[%zu] sizes", i);
        for (const ScreenLayout* screen : screens) std::printf(" %d:%d", screen->width, screen->sayings[i].size);
        std::putchar('\n');
        const MeasuredSaying& saying = table.sayings[i];
        for (std::size_t j = 0; j < saying.lines.size(); ++j)
            std::printf("    %4d %3zu |%s|\n", saying.units[j], saying.lines[j].size(), saying.lines[j].c_str());
    }
}
