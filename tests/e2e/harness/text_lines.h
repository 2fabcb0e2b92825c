// The lines of text a frame writes, as tests read them back: each run of
// printable characters after a cursor placement (colour changes between
// them skipped), with the cell it starts at.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct ShownLine {
    int row = 0;     // from 0
    int column = 0;  // from 0
    std::string text;
};

inline std::vector<ShownLine> text_lines(std::string_view frame) {
    std::vector<ShownLine> lines;
    std::size_t at = 0;
    // Reads a control sequence ESC [ params final at `at` and moves past it.
    const auto control = [&](std::string_view& params, char& final) {
        if (!frame.substr(at).starts_with("\x1b[")) return false;
        std::size_t end = at + 2;
        while (end < frame.size() && !(frame[end] >= '@' && frame[end] <= '~')) ++end;
        if (end == frame.size()) return false;
        params = frame.substr(at + 2, end - at - 2);
        final = frame[end];
        at = end + 1;
        return true;
    };
    while (at < frame.size()) {
        std::string_view params;
        char final = 0;
        if (!control(params, final)) {
            ++at;
            continue;
        }
        if (final != 'H' || params.find(';') == std::string_view::npos) continue;
        ShownLine line;
        line.row = std::stoi(std::string(params.substr(0, params.find(';')))) - 1;
        line.column = std::stoi(std::string(params.substr(params.find(';') + 1))) - 1;
        for (;;) {
            const std::size_t before = at;
            if (control(params, final) && final == 'm') continue;
            at = before;
            break;
        }
        while (at < frame.size() && frame[at] >= ' ' && frame[at] <= '~') line.text += frame[at++];
        if (!line.text.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace e2e
