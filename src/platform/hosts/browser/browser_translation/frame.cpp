#include "frame.h"

namespace browser {

std::string drawn_lines(const pc::Screen& screen) {
    std::string lines;
    for (const pc::ShownText& line : screen.texts) {
        if (!lines.empty()) lines += '\n';
        lines += line.text;
    }
    return lines;
}

}  // namespace browser
