/*
 * Finds the widest line of a list and the size at which it still fits. Both measure through the
 * current graphics text style, so the caller must set one before widest_line.
 */
#include "text_size.h"

#include "graphics.h"

namespace {

constexpr std::int16_t SMALLEST_SIZE = 1;
constexpr std::int16_t LARGEST_SIZE = 10;    // no size above measures wider

}  // namespace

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

std::int16_t choose_size(const char* line) {
    std::int16_t counter = SMALLEST_SIZE;
    std::int16_t w = 0;
    do {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, counter);
        w = static_cast<std::int16_t>(textwidth(line));
        ++counter;
    } while (getmaxx() > w && counter <= LARGEST_SIZE);
    if (getmaxx() > w) return LARGEST_SIZE;
    // The counter is already one past the size that failed: if 5 is too wide it holds 6, and 4 is
    // chosen. Failing at 1 gives 0, which is raised to 1.
    const auto chosen = static_cast<std::int16_t>(counter - 2);
    return chosen < SMALLEST_SIZE ? SMALLEST_SIZE : chosen;
}
