/*
 * Compares the measured widths, sizes and positions with fixed figures for the built-in table, so
 * editing a saying can mean updating numbers here. check_layout looks first at the sayings alone,
 * then at one screen per width, then at every screen. One index names the same saying in
 * table.sayings and in each screen's list. The first saying and the first screen are read
 * directly, so neither list may be empty.
 */
#include <algorithm>

#include "table_properties.h"

namespace {

// The size search may try sizes up to this one.
constexpr int LARGEST_TRIED_SIZE = 9;

// What each screen width was laid out for: how many sayings get each size.
const std::map<int, std::map<int, int>> SIZES_BY_WIDTH{
    {640, {{3, 19}, {4, 42}, {5, 25}, {6, 8}, {7, 1}}},
    {720, {{3, 11}, {4, 30}, {5, 35}, {6, 12}, {7, 7}}},
    {800, {{4, 29}, {5, 32}, {6, 21}, {7, 12}, {8, 1}}},
};

// Guards the index: a saying with no measured line has -1 there and counts as 0.
int measured_units(const MeasuredSaying& s) { return s.measured_line < 0 ? 0 : s.units[s.measured_line]; }

void check_widths(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    int widest_anywhere = 0, narrowest_measured = 1 << 20;
    std::vector<int> unmeasured, not_widest;
    std::vector<std::array<int, 3>> close;   // entry, its measured line's units, the close line's units
    for (int i = 0; i < static_cast<int>(sayings.size()); ++i) {
        const MeasuredSaying& s = sayings[i];
        if (s.measured_line < 0) unmeasured.push_back(i);
        const int measured = measured_units(s);
        // `units` must not be empty here, as the result is dereferenced; even an empty text is
        // split into one line.
        const int widest = *std::max_element(s.units.begin(), s.units.end());
        widest_anywhere = std::max(widest_anywhere, widest);
        narrowest_measured = std::min(narrowest_measured, measured);
        if (widest != measured) not_widest.push_back(i);
        // Catches lines that tie with the measured one, beat it or fall one unit short: for 455
        // that is 454 and up.
        for (int j = 0; j < static_cast<int>(s.units.size()); ++j)
            if (j != s.measured_line && s.units[j] > measured - 2) close.push_back({i, measured, s.units[j]});
    }
    log.expect("sayings with no line wider than 0", unmeasured, {});
    log.expect("widest line in font units", widest_anywhere, 778);
    log.expect("narrowest widest line", narrowest_measured, 303);
    log.expect("entry 0 line widths", sayings[0].units, {455, 116});
    log.expect("lines within 1 unit of their saying's widest line", close, {});
    log.expect("sayings whose measured line is not the widest", not_widest, {});
}

// A size that no saying gets has no key, so comparing whole maps also catches an unexpected size.
std::map<int, int> size_counts(const ScreenLayout& screen) {
    std::map<int, int> counts;
    for (const SayingOnScreen& s : screen.sayings) ++counts[s.size];
    return counts;
}

void check_sizes(PropertyLog& log, const MeasuredTable& table) {
    const std::vector<const ScreenLayout*> screens = one_screen_per_width(table);
    for (const ScreenLayout* screen : screens) {
        const std::string width = std::to_string(screen->width);
        const auto expected = SIZES_BY_WIDTH.find(screen->width);
        if (expected != SIZES_BY_WIDTH.end()) log.expect("sizes on " + width, size_counts(*screen), expected->second);
        std::vector<int> wide;
        int largest = 0;
        for (int i = 0; i < static_cast<int>(screen->sayings.size()); ++i) {
            if (screen->sayings[i].line_too_wide) wide.push_back(i);
            largest = std::max(largest, screen->sayings[i].size);
        }
        log.expect("sayings with a line not narrower than getmaxx at their size on " + width, wide, {});
        // The largest size tried is taken as one above the largest chosen: 8 on the 800 screen
        // means 9, which just meets the limit.
        log.require("largest size tried on " + width + " at most " + std::to_string(LARGEST_TRIED_SIZE),
                    largest + 1 <= LARGEST_TRIED_SIZE, std::to_string(largest + 1));
    }
    // These are the narrowest and widest only because the table lists its screens by rising width.
    // A saying at size 4 on 640 and 5 on 800 adds one to growth[1].
    const ScreenLayout& narrow = *screens.front();
    const ScreenLayout& wide = *screens.back();
    std::map<int, int> growth;
    for (std::size_t i = 0; i < narrow.sayings.size(); ++i) ++growth[wide.sayings[i].size - narrow.sayings[i].size];
    log.expect("size on " + std::to_string(wide.width) + " minus size on " + std::to_string(narrow.width), growth,
               {{0, 10}, {1, 81}, {2, 4}});
}

// Every saying lies on every screen but the 200-line one; there the longest
// run off the bottom, and two of them off the top as well.
void check_screens(PropertyLog& log, const MeasuredTable& table) {
    for (const ScreenLayout& screen : table.screens) {
        const std::string name = screen_name(screen);
        std::vector<int> top, bottom, off, top_only, five_at_4, bottom_lines;
        for (int i = 0; i < static_cast<int>(screen.sayings.size()); ++i) {
            const SayingOnScreen& s = screen.sayings[i];
            const int lines = static_cast<int>(table.sayings[i].lines.size());
            if (s.past_top) top.push_back(i);
            // The comma keeps both pushes under the if, giving one line count per saying past the
            // bottom.
            if (s.past_bottom) bottom.push_back(i), bottom_lines.push_back(lines);
            if (s.past_top || s.past_bottom) off.push_back(i);
            if (s.past_top && !s.past_bottom) top_only.push_back(i);
            if (s.past_top && lines == 5 && s.size == 4) five_at_4.push_back(i);
        }
        // The checks below are for the 200-line screen; elsewhere no saying may cross an edge.
        if (!screen.low) {
            log.expect("sayings past an edge of " + name, off, {});
            continue;
        }
        log.expect("sayings past the bottom of " + name, bottom.size(), 14);
        log.require("sayings past the bottom of " + name + " have 3 to 5 lines",
                    std::all_of(bottom_lines.begin(), bottom_lines.end(), [](int n) { return n >= 3 && n <= 5; }),
                    "line counts " + describe(bottom_lines));
        log.expect("sayings past the top of " + name, top.size(), 2);
        // Together with the counts, this makes the 2 sayings past the top part of the 14 past the
        // bottom.
        log.expect("sayings past the top but not the bottom of " + name, top_only, {});
        log.require("five-line saying at size 4 past the top of " + name, !five_at_4.empty(), "none in " + describe(top));
        // Row -21 is where this first line is centred, so even its middle is off the screen.
        if (!five_at_4.empty())
            log.expect("first row of such a saying on " + name, screen.sayings[five_at_4[0]].first_row, -21);
    }
}

}  // namespace

void check_layout(PropertyLog& log, const MeasuredTable& table) {
    check_widths(log, table.sayings);
    check_sizes(log, table);
    check_screens(log, table);
}
