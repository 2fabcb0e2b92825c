#include "deferred_text.h"

#include <vector>

#include "adapter.h"
#include "raster.h"

namespace {

// The texts waiting, the first `count` of `texts`; the entries past them are
// kept, so that a text queued later reuses one's memory.
struct waiting_texts {
    std::vector<placed_text> texts;
    std::size_t count = 0;
};

waiting_texts& waiting() {
    static waiting_texts w;
    return w;
}

// Drawing reaches nothing that queues text.
void draw_waiting() {
    waiting_texts& w = waiting();
    for (std::size_t i = 0; i < w.count; ++i) draw_text(w.texts[i]);
    w.count = 0;
}

}  // namespace

void defer_text(const placed_text& layout, const char* text) {
    waiting_texts& w = waiting();
    if (w.count == w.texts.size()) w.texts.emplace_back();
    placed_text& queued = w.texts[w.count++];
    std::string kept = std::move(queued.text);
    queued = layout;
    queued.text = std::move(kept);
    queued.text.assign(text);
    if (w.count == 1) pc::defer_until_next_access(draw_waiting);
}

void drop_deferred_text() {
    waiting_texts& w = waiting();
    if (w.count == 0) return;
    pc::defer_until_next_access(nullptr);
    // Drawing ends with the pen's registers set for its colour, then reset.
    const placed_text& last = w.texts[w.count - 1];
    begin_pen(last.mode, last.colour);
    end_pen(last.mode);
    w.count = 0;
}
