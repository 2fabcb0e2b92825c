/*
 * Replays the draws for the run's clock beside the captured screens and stops at the first that
 * differs. The colour is compared on every screen reached, the number of text lines only on those
 * of 348 rows or more.
 */
#include "sequence_check.h"

#include <algorithm>

#include "due_screens.h"
#include "saying_table.h"
#include "screen_ink.h"

std::string sequence_mismatch(const pc::SessionResult& result, std::int32_t time) {
    DueScreens due(time);
    for (std::size_t i = 0; i < result.screens.size(); ++i) {
        const auto [index, colour] = due.next();
        const pc::Screen& screen = result.screens[i];
        // A saying with two newlines has three lines, and should show three bands of ink.
        const auto lines = 1 + std::count(saying_table[index], saying_table[index] + std::char_traits<char>::length(saying_table[index]), '\n');
        const auto bands = static_cast<long>(ink_bands(screen).size());
        if (ink_colour(screen) != pc::ega_colour(static_cast<std::uint8_t>(colour)))
            return "screen " + std::to_string(i + 1) + ": not colour " + std::to_string(colour);
        if (screen.height >= 348 && bands != lines)
            return "screen " + std::to_string(i + 1) + ": " + std::to_string(bands) + " lines, saying " + std::to_string(index) +
                   " has " + std::to_string(lines);
    }
    return {};
}
