#include "measured_table.h"

#include <array>
#include <cstdint>
#include <span>

#include "draw_saying.h"
#include "drivers.h"
#include "font_image.h"
#include "graphics.h"
#include "graphics_start.h"
#include "line_list.h"
#include "machine.h"
#include "runtime.h"
#include "saying_table.h"
#include "screen.h"
#include "split_saying.h"
#include "text_scale.h"
#include "text_size.h"
#include "triplex_font.h"
#include "video7_driver.h"

namespace {

// Size 4 draws one pixel per font unit.
constexpr int ONE_TO_ONE_SIZE = 4;

// The renderer finds a saying's widest line at size 1.
constexpr int MEASURING_SIZE = 1;

// The screens of both programs, started as the programs start them.
struct ScreenSetup {
    pc::AdapterKind adapter;
    std::span<const std::uint8_t> (*driver)();
    int width;
    int height;
    bool low;
};

const std::array<ScreenSetup, 5> SCREENS{{
    {pc::AdapterKind::vga, egavga_driver_image, 640, 480, false},
    {pc::AdapterKind::ega, egavga_driver_image, 640, 350, false},
    {pc::AdapterKind::ega64, egavga_driver_image, 640, 200, true},
    {pc::AdapterKind::hercules, egavga_driver_image, 720, 348, false},
    {pc::AdapterKind::vga, video7_driver_image, 800, 600, false},
}};

// A saying split into the renderer's line list; the nodes go back to the heap
// when it is drawn, or else at the end of the scope.
class LineList {
public:
    explicit LineList(const char* saying) { split_saying(saying, &head_, &count_, buffer_); }
    ~LineList() {
        for (line_node* node = head_; node;) {
            line_node* next = node->next;
            pc::free(node);
            node = next;
        }
    }
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    const line_node* head() const { return head_; }

    // Draws the saying as the program does, which frees the nodes.
    void draw() {
        draw_saying(head_, count_);
        head_ = nullptr;
    }

private:
    line_buffer buffer_{};
    line_node* head_ = nullptr;
    std::int16_t count_ = 0;
};

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Measuring needs the registered font only: no graphics need be started.
MeasuredSaying measure_saying(const char* saying) {
    MeasuredSaying measured{saying, split_lines(saying), {}, -1};
    const LineList list(saying);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, MEASURING_SIZE);
    const char* widest = widest_line(list.head());
    int index = 0;
    for (const line_node* node = list.head(); node; node = node->next, ++index)
        if (node->text == widest) measured.measured_line = index;
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, ONE_TO_ONE_SIZE);
    for (const std::string& line : measured.lines) measured.units.push_back(textwidth(line.c_str()));
    return measured;
}

// The size search needs the running screen's largest column. The rows come
// from the lines as the renderer drew them.
SayingOnScreen place_saying(const char* saying, const stroke_font& font) {
    LineList list(saying);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, MEASURING_SIZE);
    const char* widest = widest_line(list.head());
    if (!widest) return {};
    const int size = choose_size(widest);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
    bool too_wide = false;
    for (const line_node* node = list.head(); node; node = node->next) too_wide |= textwidth(node->text) >= getmaxx();

    list.draw();
    const std::vector<pc::ShownText> drawn = pc::capture_screen().texts;
    if (drawn.empty()) return {size, 0, false, false, too_wide};
    // Each line is centred on its row: half its height lies above the row.
    const text_scale scale = scale_for_size(size);
    const int first_row = drawn.front().baseline - drawn.front().height / 2;
    const int cap_row = drawn.front().baseline - scale_units(font.cap_height, scale);
    const int descender_row = drawn.back().baseline + scale_units(font.descender, scale);
    return {size, first_row, cap_row < 0, descender_row > getmaxy(), too_wide};
}

}  // namespace

std::variant<MeasuredTable, std::string> measure_table() {
    MeasuredTable table;
    registerfarfont(triplex_font_image());
    const auto font = parse_font_image(triplex_font_image());
    if (!font) return "the Triplex font image does not parse";
    // A table given fewer sayings than it holds ends in null entries.
    for (int i = 0; i < SAYING_COUNT && saying_table[i]; ++i) table.sayings.push_back(measure_saying(saying_table[i]));
    if (table.sayings.empty()) return "the table is empty";
    for (const ScreenSetup& setup : SCREENS) {
        const std::string expected = std::to_string(setup.width) + "x" + std::to_string(setup.height);
        if (start_graphics(setup.adapter, setup.driver()) < 0) return "graphics do not start on the " + expected + " screen";
        ScreenLayout screen{getmaxx() + 1, getmaxy() + 1, setup.low, {}};
        if (screen.width != setup.width || screen.height != setup.height) {
            restorecrtmode();
            return "the " + expected + " screen starts as " + screen_name(screen);
        }
        for (const MeasuredSaying& saying : table.sayings) screen.sayings.push_back(place_saying(saying.text.c_str(), *font));
        restorecrtmode();
        table.screens.push_back(std::move(screen));
    }
    return table;
}

std::string screen_name(const ScreenLayout& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

std::vector<const ScreenLayout*> one_screen_per_width(const MeasuredTable& table) {
    std::vector<const ScreenLayout*> screens;
    for (const ScreenLayout& screen : table.screens) {
        bool seen = false;
        for (const ScreenLayout* s : screens) seen |= s->width == screen.width;
        if (!seen) screens.push_back(&screen);
    }
    return screens;
}
