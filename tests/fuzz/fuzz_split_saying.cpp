// Splits arbitrary text, up to and beyond the line buffer: the list always
// has one node per line of what fits, every node points into the buffer,
// the lines joined by newlines give back that text, and no node is left over.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console.h"
#include "runtime.h"
#include "split_saying.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    const std::string fits = text.substr(0, LINE_BUFFER_SIZE - 1);

    static line_buffer buffer;
    const int blocks = pc::heap_use().blocks;
    line_node* head = nullptr;
    std::int16_t count = 0;
    split_saying(text.c_str(), &head, &count, buffer);

    std::string joined;
    int nodes = 0;
    for (line_node* node = head; node;) {
        if (node->text < buffer.data() || node->text >= buffer.data() + buffer.size()) std::abort();
        if (nodes++) joined += '\n';
        joined += node->text;
        line_node* next = node->next;
        pc::free(node);
        node = next;
    }
    const auto newlines = static_cast<int>(std::count(fits.begin(), fits.end(), '\n'));
    if (nodes != count || count != newlines + 1 || joined != fits) std::abort();
    if (pc::heap_use().blocks != blocks) std::abort();
    return 0;
}
