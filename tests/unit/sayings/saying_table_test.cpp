// The built-in table holds exactly what the screens were laid out for:
// its form, its widths in the Triplex font, and the sizes and placement the
// renderer gives it on every screen of both programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "adapter.h"
#include "machine.h"
#include "drivers.h"
#include "graphics_start.h"
#include "graphics.h"
#include "line_list.h"
#include "runtime.h"
#include "saying_table.h"
#include "split_saying.h"
#include "text_scale.h"
#include "text_size.h"
#include "video7_driver.h"

namespace {

// Splits independently of split_saying but by the same rule: a newline separates lines, so n
// newlines give n + 1 entries and an empty text or a final newline still adds an empty one.
std::vector<std::string> lines_of(int index) {
    std::vector<std::string> lines;
    std::string text = saying_table[index];
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The screens the sayings are drawn on, each started as the program starts it.
enum class Screen { vga, ega, ega64, hercules, video7 };

void start(Screen s) {
    // Video7 has no adapter kind of its own here: it falls through to vga and differs only in the
    // driver image passed below.
    const pc::AdapterKind kind = s == Screen::ega ? pc::AdapterKind::ega
                                 : s == Screen::ega64 ? pc::AdapterKind::ega64
                                 : s == Screen::hercules ? pc::AdapterKind::hercules : pc::AdapterKind::vga;
    ASSERT_GE(start_graphics(kind, s == Screen::video7 ? video7_driver_image() : egavga_driver_image()), 0);
}

// What the renderer decides for one saying on the running screen.
struct Layout {
    int size;
    int lines;
    int first_line_y;
    bool past_top, past_bottom;
};

// Repeats the placement arithmetic without drawing, so a graphics mode must be running: getmaxy()
// and the font widths depend on it.
Layout lay_out(int index) {
    line_buffer buffer{};
    line_node* head = nullptr;
    std::int16_t count = 0;
    split_saying(saying_table[index], &head, &count, buffer);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    const int size = choose_size(widest_line(head));
    // The nodes come from the emulated heap, so they go back through pc::free, and next is read
    // before its node is gone. Only the widths were needed from the list; count serves for the
    // rest.
    for (line_node* node = head; node;) {
        line_node* next = node->next;
        pc::free(node);
        node = next;
    }
    // The ink box: cap line of the first line, descender of the last.
    const text_scale scale = scale_for_size(size);
    const int pitch = 15 * size;
    // The first line's middle row, with the whole block centred on the screen. Five lines at size
    // 4 on 200 rows: the pitch is 60, so 199 / 2 - 4 * 60 / 2 = 99 - 120 = -21.
    const int first_y = getmaxy() / 2 - (count - 1) * pitch / 2;
    const int half_height = scale_units(31, scale) / 2;
    // The baseline lies half_height below a line's middle row, and capitals rise 24 units from it.
    // In the same example, at one pixel per unit, that is -21 + 15 - 24 = -30, past the top.
    const int top = first_y + half_height - scale_units(24, scale);
    // Descenders reach 7 units under the last baseline: -21 + 240 + 15 + 7 = 241 in that example,
    // past row 199. Ink on row getmaxy() itself still counts as on the screen.
    const int bottom = first_y + (count - 1) * pitch + half_height + scale_units(7, scale);
    return {size, count, first_y, top < 0, bottom > getmaxy()};
}

// Results stay in table order, so the same index on two screens is the same saying. The mode is
// started and ended here; callers need none running.
std::vector<Layout> lay_out_all(Screen s) {
    start(s);
    std::vector<Layout> all;
    for (int i = 0; i < SAYING_COUNT; ++i) all.push_back(lay_out(i));
    restorecrtmode();
    return all;
}

// A size that no saying gets has no key at all, so comparing with a whole map also proves that no
// other size occurs.
std::map<int, int> size_counts(const std::vector<Layout>& all) {
    std::map<int, int> counts;
    for (const Layout& l : all) ++counts[l.size];
    return counts;
}

// Needs a running graphics mode and leaves the text style at size 4.
int font_units(const std::string& line) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);   // size 4 is one pixel per font unit
    return textwidth(line.c_str());
}

TEST(SayingTable, HasTheFormTheProgramWasLaidOutFor) {
    std::map<int, int> by_lines;
    // 999 is only a starting value above any length expected below (the longest saying has 166
    // characters), so the first entry replaces it.
    std::size_t total_lines = 0, line_chars = 0, all_chars = 0, shortest_line = 999, longest_line = 0;
    std::size_t shortest = 999, longest = 0;
    int longest_index = -1;
    for (int i = 0; i < SAYING_COUNT; ++i) {
        const std::string text = saying_table[i];
        const auto lines = lines_of(i);
        ++by_lines[static_cast<int>(lines.size())];
        total_lines += lines.size();
        all_chars += text.size();
        if (text.size() < shortest) shortest = text.size();
        if (text.size() > longest) { longest = text.size(); longest_index = i; }
        for (const auto& line : lines) {
            line_chars += line.size();
            shortest_line = std::min(shortest_line, line.size());
            longest_line = std::max(longest_line, line.size());
            EXPECT_FALSE(line.empty()) << "entry " << i;
            EXPECT_NE(line.front(), ' ') << "entry " << i;
        }
        for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "entry " << i;
        const bool has_lower = std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        // Entries 0 to 22 have no small letter; from 23 on each has at least one. Moving an entry
        // across that border breaks this.
        EXPECT_EQ(has_lower, i >= 23) << "entry " << i << " letter case";
    }
    // These add up to 95 sayings and, weighted by their line counts, to the 224 lines below: 11 +
    // 100 + 75 + 28 + 10.
    EXPECT_EQ(by_lines, (std::map<int, int>{{1, 11}, {2, 50}, {3, 25}, {4, 7}, {5, 2}}));
    EXPECT_EQ(total_lines, 224u);
    EXPECT_EQ(shortest_line, 8u);
    EXPECT_EQ(longest_line, 48u);
    // The mean line length, rounded to nearest by adding half the divisor. The 6429 characters
    // less 129 newlines leave 6300, and (6300 + 112) / 224 is 28.
    EXPECT_EQ((line_chars + total_lines / 2) / total_lines, 28u);
    EXPECT_EQ(shortest, 22u);
    EXPECT_EQ(longest, 166u);
    EXPECT_EQ(lines_of(longest_index).size(), 5u);
    EXPECT_EQ(all_chars, 6429u);
}

TEST(SayingTable, HoldsTheQuotedSayingsWhereTheyBelong) {
    EXPECT_STREQ(saying_table[0], "IF ANYTHING CAN GO WRONG,\nIT WILL.");
    // Compares the whole text, newlines included, and gives -1 when it is absent. The check on
    // plug therefore needs its lower bound, since -1 would pass as less than 23.
    auto index_of = [](const char* text) {
        for (int i = 0; i < SAYING_COUNT; ++i)
            if (std::strcmp(saying_table[i], text) == 0) return i;
        return -1;
    };
    const int plug = index_of("IT WORKS BETTER IF YOU PLUG IT IN.");
    EXPECT_TRUE(plug >= 0 && plug < 23) << plug;
    EXPECT_GE(index_of("On a clear disk\nyou can seek forever."), 23);
    EXPECT_GE(index_of("To iterate is human;\nto recurse, divine."), 23);
}

TEST(SayingTable, TrailingSpacesAreTheColumnSayingAndOneSingleSpace) {
    std::vector<std::pair<int, std::size_t>> trailing;   // (entry, line) ending in a space
    for (int i = 0; i < SAYING_COUNT; ++i) {
        const auto lines = lines_of(i);
        for (std::size_t l = 0; l < lines.size(); ++l)
            if (lines[l].back() == ' ') trailing.emplace_back(i, l);
    }
    // Must be fatal, because the next line reads the first two elements.
    ASSERT_EQ(trailing.size(), 3u);
    const int column = trailing[0].second == 0 && trailing[1].first != trailing[0].first ? trailing[1].first : trailing[0].first;
    const auto lines = lines_of(column);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 31u);
    EXPECT_EQ(lines[1].size(), 31u);
    EXPECT_EQ(lines[2].size(), 32u);
    EXPECT_NE(lines[0].back(), ' ');
    // Ending in five spaces but not in six means exactly five; the checks below count three spaces
    // and one in the same way.
    EXPECT_TRUE(lines[1].ends_with("     ") && !lines[1].ends_with("      "));
    EXPECT_TRUE(lines[2].ends_with("   ") && !lines[2].ends_with("    "));
    for (const auto& line : lines) EXPECT_NE(line.find("    -- "), std::string::npos) << line;
    for (const auto& [entry, line] : trailing) {
        if (entry == column) continue;
        EXPECT_EQ(line, 0u);
        const std::string first = lines_of(entry)[0];
        EXPECT_TRUE(first.ends_with(" ") && !first.ends_with("  ")) << first;
    }
}

// Measured in font units, so the numbers belong to the font and the texts and not to the size a
// screen would choose.
TEST(SayingTable, WidthsInFontUnits) {
    start(Screen::vga);
    int widest_anywhere = 0, narrowest_widest = 1 << 20;
    for (int i = 0; i < SAYING_COUNT; ++i) {
        const auto lines = lines_of(i);
        std::vector<int> widths;
        for (const auto& line : lines) widths.push_back(font_units(line));
        const int widest = *std::max_element(widths.begin(), widths.end());
        widest_anywhere = std::max(widest_anywhere, widest);
        narrowest_widest = std::min(narrowest_widest, widest);
        // Other lines stay two units narrower, so the measured line is unambiguous at every size.
        EXPECT_EQ(std::count_if(widths.begin(), widths.end(), [&](int w) { return w > widest - 2; }), 1) << "entry " << i;
    }
    // The extremes bound the sizes chosen on the 640-pixel screen. At size 4 this line would take
    // 778 pixels, more than the largest column 639; at size 3, three quarters of that, it takes
    // about 583 and fits.
    EXPECT_EQ(widest_anywhere, 778);
    EXPECT_EQ(narrowest_widest, 303);
    EXPECT_EQ(font_units("IF ANYTHING CAN GO WRONG,"), 455);
    EXPECT_EQ(font_units("IT WILL."), 116);
    restorecrtmode();
}

TEST(SayingTable, ChosenSizesOnEachScreenWidth) {
    const auto vga = lay_out_all(Screen::vga);
    const auto herc = lay_out_all(Screen::hercules);
    const auto v7 = lay_out_all(Screen::video7);
    // Each map adds up to the 95 sayings. An edited text can move one saying between sizes, which
    // changes two of the counts.
    EXPECT_EQ(size_counts(vga), (std::map<int, int>{{3, 19}, {4, 42}, {5, 25}, {6, 8}, {7, 1}}));
    EXPECT_EQ(size_counts(herc), (std::map<int, int>{{3, 11}, {4, 30}, {5, 35}, {6, 12}, {7, 7}}));
    EXPECT_EQ(size_counts(v7), (std::map<int, int>{{4, 29}, {5, 32}, {6, 21}, {7, 12}, {8, 1}}));
    std::map<int, int> growth;
    // Negative keys would show a saying drawn smaller on Video7 than on VGA; the expected map has
    // none, and most sayings gain one size.
    for (int i = 0; i < SAYING_COUNT; ++i) ++growth[v7[i].size - vga[i].size];
    EXPECT_EQ(growth, (std::map<int, int>{{0, 10}, {1, 81}, {2, 4}}));
}

TEST(SayingTable, EverySayingLiesOnTheScreenExceptOnThe200LineScreen) {
    for (Screen s : {Screen::vga, Screen::ega, Screen::hercules, Screen::video7}) {
        const auto all = lay_out_all(s);
        for (int i = 0; i < SAYING_COUNT; ++i) {
            EXPECT_FALSE(all[i].past_top) << "entry " << i << " screen " << static_cast<int>(s);
            EXPECT_FALSE(all[i].past_bottom) << "entry " << i << " screen " << static_cast<int>(s);
        }
    }
    // With so few rows the width still chooses the size, so tall sayings run off the screen. The
    // checks below fix how many do and which way.
    const auto low = lay_out_all(Screen::ega64);
    int below = 0, above = 0;
    bool five_lines_at_minus_21 = false;
    for (int i = 0; i < SAYING_COUNT; ++i) {
        const Layout& l = low[i];
        if (l.past_bottom) {
            ++below;
            EXPECT_GE(l.lines, 3) << "entry " << i;
        }
        if (l.past_top) {
            ++above;
            EXPECT_TRUE(l.past_bottom) << "entry " << i;
            // One matching saying is enough, as the flag is only ever set. The -21 is the first
            // line's middle row and not the top of its ink.
            five_lines_at_minus_21 |= l.lines == 5 && l.size == 4 && l.first_line_y == -21;
        }
    }
    // Includes the two that also pass the top, since those must pass the bottom as well; the other
    // twelve overrun only below.
    EXPECT_EQ(below, 14);
    EXPECT_EQ(above, 2);
    EXPECT_TRUE(five_lines_at_minus_21);
}

}  // namespace
