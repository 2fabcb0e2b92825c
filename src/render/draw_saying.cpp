#include "draw_saying.h"

#include "graphics.h"
#include "runtime.h"

namespace {

constexpr std::int16_t COLOUR_VALUES = 64;
constexpr std::int16_t COLOUR_STEP = 8;      // values with no two-thirds component
constexpr std::int16_t COLOUR_NUDGE = 3;
constexpr std::int16_t SMALLEST_SIZE = 1;
constexpr std::int16_t LARGEST_SIZE = 10;    // no size above measures wider
constexpr std::int16_t PITCH_PER_SIZE = 15;
constexpr int SAYING_ENTRY = 1;

std::int16_t pick_colour() {
    auto colour = static_cast<std::int16_t>(pc::rand() % COLOUR_VALUES);
    if (colour % COLOUR_STEP == 0) colour += COLOUR_NUDGE;
    return colour;
}

// The first of the widest lines at size 1; null when no line has any width.
const char* widest_line(const line_node* head) {
    std::int16_t widest = 0;
    const char* line = nullptr;
    for (const line_node* node = head; node; node = node->next) {
        const auto w = static_cast<std::int16_t>(textwidth(node->text));
        if (w > widest) {
            widest = w;
            line = node->text;
        }
    }
    return line;
}

// The largest size at which the line is narrower than the largest column;
// size 10 when it fits even there, size 1 when it never fits.
std::int16_t choose_size(const char* line) {
    std::int16_t counter = SMALLEST_SIZE;
    std::int16_t w = 0;
    do {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, counter);
        w = static_cast<std::int16_t>(textwidth(line));
        ++counter;
    } while (getmaxx() > w && counter <= LARGEST_SIZE);
    if (getmaxx() > w) return LARGEST_SIZE;
    const auto chosen = static_cast<std::int16_t>(counter - 2);
    return chosen < SMALLEST_SIZE ? SMALLEST_SIZE : chosen;
}

void free_list(line_node* node) {
    while (node) {
        line_node* next = node->next;
        pc::free(node);
        node = next;
    }
}

}  // namespace

void draw_saying(line_node* head, std::int16_t count) {
    const std::int16_t colour = pick_colour();
    cleardevice();
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, SMALLEST_SIZE);
    const char* widest = widest_line(head);
    if (!widest) {
        free_list(head);
        return;
    }
    const std::int16_t size = choose_size(widest);

    const auto half = static_cast<std::int16_t>(getmaxy() / 2);
    const auto pitch = static_cast<std::int16_t>(PITCH_PER_SIZE * size);
    const auto block = static_cast<std::int16_t>((count - 1) * pitch);
    auto line_y = static_cast<std::int16_t>(half - block / 2);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setpalette(SAYING_ENTRY, colour);
    setcolor(SAYING_ENTRY);
    const auto column = static_cast<std::int16_t>(getmaxx() / 2);
    for (line_node* node = head; node;) {
        outtextxy(column, line_y, node->text);
        line_node* next = node->next;
        pc::free(node);
        line_y = static_cast<std::int16_t>(line_y + pitch);
        node = next;
    }
}
