/*
 * Turns a character size into a scaling fraction by table: size 5 gives 4/3, and a low byte of 10
 * or more gives 4/1.
 */
#include "text_scale.h"

#include <array>

namespace {

constexpr std::array<text_scale, 11> SCALES{{{1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}}};

}  // namespace

text_scale scale_for_size(int size) {
    const int low = size & 0xFF;
    return SCALES[low < 10 ? low : 10];
}
