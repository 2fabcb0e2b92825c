/*
 * Draws a saying as a centred block and uses up its list. The text is measured first, since its
 * size sets the line spacing and the starting height, and the nodes are freed as they are drawn.
 */
#include "draw_saying.h"

#include "graphics.h"
#include "runtime.h"
#include "text_size.h"

namespace {

constexpr std::int16_t COLOUR_VALUES = 64;
constexpr std::int16_t COLOUR_STEP = 8;      // values with no two-thirds component
constexpr std::int16_t COLOUR_NUDGE = 3;
constexpr std::int16_t MEASURING_SIZE = 1;
constexpr std::int16_t PITCH_PER_SIZE = 15;
constexpr int SAYING_ENTRY = 1;

std::int16_t pick_colour() {
    auto colour = static_cast<std::int16_t>(pc::rand() % COLOUR_VALUES);
    // Multiples of 8 move up by 3, so 0 becomes 3 and 56 becomes 59, still below 64.
    if (colour % COLOUR_STEP == 0) colour += COLOUR_NUDGE;
    return colour;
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
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, MEASURING_SIZE);
    const char* widest = widest_line(head);
    // No line has any width, so the screen stays cleared and only the list is left to free.
    if (!widest) {
        free_list(head);
        return;
    }
    const std::int16_t size = choose_size(widest);

    const auto half = static_cast<std::int16_t>(getmaxy() / 2);
    const auto pitch = static_cast<std::int16_t>(PITCH_PER_SIZE * size);
    const auto block = static_cast<std::int16_t>((count - 1) * pitch);
    // line_y is the middle of a line, so only count - 1 gaps matter. With 3 lines, size 4 and
    // getmaxy() 349, the lines are at 114, 174 and 234.
    auto line_y = static_cast<std::int16_t>(half - block / 2);

    // Needed again, because choose_size may have ended on a size that is too wide.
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
