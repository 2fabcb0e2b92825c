/*
 * Each wrapper copies the frame once into a string reserved at its final size, between an opening
 * and a closing sequence.
 */
#include "wrappers.h"

#include <algorithm>

#include "escape.h"

namespace term {

namespace {

constexpr std::string_view BEGIN_SYNCHRONIZED = "\x1b[?2026h";
constexpr std::string_view TMUX_START = "\x1bPtmux;";

}  // namespace

std::string synchronized(std::string_view frame) {
    std::string out;
    out.reserve(BEGIN_SYNCHRONIZED.size() + frame.size() + END_SYNCHRONIZED.size());
    out += BEGIN_SYNCHRONIZED;
    out += frame;
    out += END_SYNCHRONIZED;
    return out;
}

std::string tmux_passthrough(std::string_view bytes) {
    const auto escapes = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ESC));
    std::string out;
    out.reserve(TMUX_START.size() + bytes.size() + escapes + STRING_TERMINATOR.size());
    out += TMUX_START;
    for (const char c : bytes) {
        // The terminator is added after the loop, so its own ESC stays single and ends the
        // envelope; a doubled one belongs to the content.
        if (c == ESC) out += ESC;
        out += c;
    }
    out += STRING_TERMINATOR;
    return out;
}

}  // namespace term
