/*
 * Joins the screen's texts into one string, each newline going before a text, not after.
 */
#include "frame.h"

namespace browser {

void drawn_lines(const pc::Screen& screen, std::string& lines) {
    lines.clear();
    for (const pc::ShownText& line : screen.texts) {
        if (!lines.empty()) lines += '\n';
        lines += line.text;
    }
}

}  // namespace browser
