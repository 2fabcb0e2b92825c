/*
 * Checks the text of the built-in sayings against fixed figures, without using their measured
 * widths or sizes. check_text runs four groups that share only the log and the sayings: counts and
 * lengths, letter case, quoted sayings, and spaces at line ends. Lists of offending entries are
 * expected to be empty, so a failure names the entries. There must be at least one saying, because
 * check_form dereferences the smallest and largest values.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>

#include "saying_table.h"
#include "table_properties.h"

namespace {

constexpr int CAPITAL_ENTRIES = 23;   // entries 0 to 22 are in capitals, the rest in mixed case

// `belongs` decides which entries are accepted, and `place` merely words that for the log, so they
// must change together.
struct QuotedSaying {
    std::function<bool(int)> belongs;
    std::string_view text;
    std::string_view place;
};

const std::array<QuotedSaying, 4> QUOTED{{
    {[](int i) { return i == 0; }, "IF ANYTHING CAN GO WRONG,\nIT WILL.", "entry 0"},
    {[](int i) { return i < CAPITAL_ENTRIES; }, "IT WORKS BETTER IF YOU PLUG IT IN.", "entries 0-22"},
    {[](int i) { return i >= CAPITAL_ENTRIES; }, "On a clear disk\nyou can seek forever.", "entries 23-94"},
    {[](int i) { return i >= CAPITAL_ENTRIES; }, "To iterate is human;\nto recurse, divine.", "entries 23-94"},
}};

// The one saying set as a column: its three lines hold a phrase, the gap and
// an attribution, padded with spaces to these lengths.
constexpr std::array<std::size_t, 3> COLUMN_LENGTHS{31, 31, 32};
// These spaces are included in the lengths above: the second line is 26 characters of text and 5
// spaces.
constexpr std::array<std::size_t, 3> COLUMN_PADDING{0, 5, 3};
constexpr std::string_view COLUMN_GAP = "    -- ";

std::map<int, int> distribution(const std::vector<int>& values) {
    std::map<int, int> counts;
    for (int v : values) ++counts[v];
    return counts;
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool has_lower(const std::string& text) { return std::any_of(text.begin(), text.end(), is_lower); }

// A line of nothing but spaces counts in full. For "ab  " the last other character is at 1, giving
// 4 - 1 - 1 = 2.
std::size_t trailing_spaces(const std::string& line) {
    const std::size_t last = line.find_last_not_of(' ');
    return last == std::string::npos ? line.size() : line.size() - last - 1;
}

// Writes a newline as backslash and n, so that the failure stays on one line.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    out += '"';
    return out;
}

void check_form(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    std::vector<int> line_counts, line_lengths, saying_lengths, unprintable, empty_lines;
    for (std::size_t i = 0; i < sayings.size(); ++i) {
        const MeasuredSaying& s = sayings[i];
        line_counts.push_back(static_cast<int>(s.lines.size()));
        saying_lengths.push_back(static_cast<int>(s.text.size()));
        for (const std::string& line : s.lines) line_lengths.push_back(static_cast<int>(line.size()));
        // Bytes above 0x7E fail whether char is signed or not: signed ones from 0x80 are negative
        // and so below 0x20.
        if (std::any_of(s.text.begin(), s.text.end(), [](char c) { return c != '\n' && (c < 0x20 || c > 0x7E); }))
            unprintable.push_back(static_cast<int>(i));
        // A newline at either end, or two in a row, leaves an empty line after splitting, so this
        // finds both.
        if (std::any_of(s.lines.begin(), s.lines.end(), [](const std::string& l) { return l.empty(); }))
            empty_lines.push_back(static_cast<int>(i));
    }
    const int total_lines = static_cast<int>(line_lengths.size());
    int line_chars = 0, all_chars = 0;
    for (int n : line_lengths) line_chars += n;
    for (int n : saying_lengths) all_chars += n;
    const int longest = *std::max_element(saying_lengths.begin(), saying_lengths.end());
    std::set<int> lines_of_longest;
    for (std::size_t i = 0; i < sayings.size(); ++i)
        if (saying_lengths[i] == longest) lines_of_longest.insert(line_counts[i]);

    log.expect("entries", sayings.size(), SAYING_COUNT);
    log.expect("lines per saying", distribution(line_counts), {{1, 11}, {2, 50}, {3, 25}, {4, 7}, {5, 2}});
    // Follows from the distribution: 11 + 100 + 75 + 28 + 10 = 224.
    log.expect("total lines", total_lines, 224);
    log.expect("shortest line", *std::min_element(line_lengths.begin(), line_lengths.end()), 8);
    log.expect("longest line", *std::max_element(line_lengths.begin(), line_lengths.end()), 48);
    // Adding half the divisor rounds to nearest: (6300 + 112) / 224 is 28. The 6300 is the 6429
    // characters in all less 129 newlines, which line lengths leave out.
    log.expect("average line length", (line_chars + total_lines / 2) / total_lines, 28);
    log.expect("shortest saying", *std::min_element(saying_lengths.begin(), saying_lengths.end()), 22);
    log.expect("longest saying", longest, 166);
    log.expect("lines in the longest sayings", std::vector<int>(lines_of_longest.begin(), lines_of_longest.end()), {5});
    log.expect("characters in all", all_chars, 6429);
    log.expect("entries with characters outside printable ASCII", unprintable, {});
    log.expect("entries with an empty line or a newline at an end", empty_lines, {});
}

// An entry from 23 on needs just one lower-case letter to pass, while a single one fails an
// earlier entry.
void check_case(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    std::vector<int> lower, flat;
    for (int i = 0; i < static_cast<int>(sayings.size()); ++i) {
        const bool lower_case = has_lower(sayings[i].text);
        if (i < CAPITAL_ENTRIES && lower_case) lower.push_back(i);
        if (i >= CAPITAL_ENTRIES && !lower_case) flat.push_back(i);
    }
    log.expect("capital entries with lower-case letters", lower, {});
    log.expect("mixed-case entries without lower-case letters", flat, {});
}

void check_quoted(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    for (const QuotedSaying& q : QUOTED) {
        std::vector<int> found;
        for (int i = 0; i < static_cast<int>(sayings.size()); ++i)
            if (sayings[i].text == q.text) found.push_back(i);
        // The text must match whole, newline included. The size test comes first, so found[0]
        // exists when `belongs` reads it.
        log.require("quoted saying " + quoted(q.text) + " once in " + std::string(q.place),
                    found.size() == 1 && q.belongs(found[0]), "found at " + describe(found));
    }
}

bool is_column_line(const std::string& line, std::size_t length, std::size_t padding) {
    if (line.size() != length || trailing_spaces(line) != padding) return false;
    const std::string body = line.substr(0, line.size() - padding);
    const std::size_t gap = body.find(COLUMN_GAP);
    // Zero is ruled out before body[gap - 1] is read. A space there means more than four spaces
    // before the dashes, since find then lands on the last four.
    if (gap == std::string::npos || gap == 0 || body[gap - 1] == ' ') return false;
    // The padding is already cut off, so this demands an attribution after the gap.
    return gap + COLUMN_GAP.size() < body.size();
}

bool is_column_saying(const MeasuredSaying& s) {
    if (s.lines.size() != COLUMN_LENGTHS.size()) return false;
    for (std::size_t j = 0; j < s.lines.size(); ++j)
        if (!is_column_line(s.lines[j], COLUMN_LENGTHS[j], COLUMN_PADDING[j])) return false;
    return true;
}

void check_spaces(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    std::vector<int> leading, columns;
    std::vector<std::array<int, 3>> trailing;   // entry, line, spaces
    std::set<int> with_trailing;
    for (int i = 0; i < static_cast<int>(sayings.size()); ++i) {
        const MeasuredSaying& s = sayings[i];
        for (int j = 0; j < static_cast<int>(s.lines.size()); ++j) {
            const std::string& line = s.lines[j];
            if (!line.empty() && line.front() == ' ') leading.push_back(i);
            if (const std::size_t spaces = trailing_spaces(line); spaces > 0) {
                trailing.push_back({i, j, static_cast<int>(spaces)});
                with_trailing.insert(i);
            }
        }
        if (is_column_saying(s)) columns.push_back(i);
    }
    // unique drops neighbouring repeats, which is enough because entries were added in rising
    // order.
    leading.erase(std::unique(leading.begin(), leading.end()), leading.end());
    std::vector<std::pair<int, int>> others;   // line, spaces
    // The expected figures fit together: the column saying gives two of the 3 lines, with 5 and 3
    // spaces, and one other saying gives the third, a single space on its first line.
    for (const auto& [entry, line, spaces] : trailing)
        if (std::find(columns.begin(), columns.end(), entry) == columns.end()) others.emplace_back(line, spaces);

    log.expect("entries with a line beginning with a space", leading, {});
    log.expect("lines ending in spaces", trailing.size(), 3);
    log.expect("sayings with lines ending in spaces", with_trailing.size(), 2);
    log.expect("column sayings (31, 31, 32 characters, padding 0, 5, 3)", columns.size(), 1);
    log.expect("other lines ending in spaces (line, spaces)", others, {{0, 1}});
}

}  // namespace

void check_text(PropertyLog& log, const std::vector<MeasuredSaying>& sayings) {
    check_form(log, sayings);
    check_case(log, sayings);
    check_quoted(log, sayings);
    check_spaces(log, sayings);
}
