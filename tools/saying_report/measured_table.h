// The built-in sayings measured with the program's own graphics library and
// renderer: the lines of each saying, their widths in Triplex font units, the
// line the size search measures, and the size and place each saying gets on
// every screen the programs draw on.
#pragma once

#include <string>
#include <variant>
#include <vector>

struct MeasuredSaying {
    std::string text;
    std::vector<std::string> lines;   // split at the newlines, spaces kept
    std::vector<int> units;           // each line's width in font units
    int measured_line = -1;           // the line the size search measures; -1 when no line has a width
};

// Where the renderer puts one saying on one screen.
struct SayingOnScreen {
    int size = 0;                 // the chosen character size; 0 when nothing is measured
    int first_row = 0;            // the row the first line is centred on
    bool past_top = false;        // the first line's cap line lies above row 0
    bool past_bottom = false;     // the last line's descender line lies below the last row
    bool line_too_wide = false;   // a line at that size is not narrower than the largest column
};

struct ScreenLayout {
    int width = 0;
    int height = 0;
    bool low = false;   // the 200-line screen, the one where long sayings may run off
    std::vector<SayingOnScreen> sayings;
};

struct MeasuredTable {
    std::vector<MeasuredSaying> sayings;   // the entries up to the first missing one
    std::vector<ScreenLayout> screens;   // 640 x 480, 640 x 350, 640 x 200, 720 x 348, 800 x 600
};

// Measures the table, or says why it cannot (no entries, a screen that does
// not start as expected).
std::variant<MeasuredTable, std::string> measure_table();

// "640x480".
std::string screen_name(const ScreenLayout& screen);

// The first screen of each width, in order: 640, 720 and 800 pixels.
std::vector<const ScreenLayout*> one_screen_per_width(const MeasuredTable& table);
