/*
 * Keeps a queue of placed strings and hands the runtime one callback, draw_waiting, that draws
 * them all.
 */
#include "deferred_text.h"

#include <vector>

#include "adapter.h"
#include "raster.h"

namespace {

std::vector<placed_text>& waiting() {
    static std::vector<placed_text> texts;
    return texts;
}

void draw_waiting() {
    std::vector<placed_text> due;
    // The queue is swapped out first, so text queued during the drawing goes into an empty list
    // and cannot disturb the loop.
    due.swap(waiting());
    for (const placed_text& text : due) draw_text(text);
}

}  // namespace

void defer_text(placed_text text) {
    std::vector<placed_text>& texts = waiting();
    texts.push_back(std::move(text));
    // Only the first text arms the callback; later ones join the queue it will draw.
    if (texts.size() == 1) pc::defer_until_next_access(draw_waiting);
}

void drop_deferred_text() {
    std::vector<placed_text>& texts = waiting();
    if (texts.empty()) return;
    pc::defer_until_next_access(nullptr);
    // Drawing ends with the pen's registers set for its colour, then reset.
    begin_pen(texts.back().mode, texts.back().colour);
    end_pen(texts.back().mode);
    texts.clear();
}
