#include "split_saying.h"

#include "runtime.h"

namespace {

// Links a new node for the line that starts at `text` behind *last (or as
// the head); false when the heap has no block for it.
bool add_line(char* text, line_node** head, line_node** last) {
    auto* node = static_cast<line_node*>(pc::malloc(LINE_NODE_BLOCK));
    if (!node) return false;
    node->text = text;
    node->next = nullptr;
    if (*last)
        (*last)->next = node;
    else
        *head = node;
    *last = node;
    return true;
}

// strcpy into the buffer, cut so that the terminator always fits.
void copy_saying(const char* saying, line_buffer& buffer) {
    std::size_t i = 0;
    for (; saying[i] != '\0' && i + 1 < buffer.size(); ++i) buffer[i] = saying[i];
    buffer[i] = '\0';
}

}  // namespace

void split_saying(const char* saying, line_node** head, std::int16_t* count, line_buffer& buffer) {
    copy_saying(saying, buffer);
    *head = nullptr;
    *count = 0;
    line_node* last = nullptr;
    char* line = buffer.data();
    for (char* c = buffer.data(); *c != '\0'; ++c) {
        if (*c != '\n') continue;
        if (!add_line(line, head, &last)) return;
        *c = '\0';
        ++*count;
        line = c + 1;
    }
    if (add_line(line, head, &last)) ++*count;
}
