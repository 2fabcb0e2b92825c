// How a character size scales the font: every font unit becomes m/d pixels.
#pragma once

struct text_scale {
    int m = 1;
    int d = 1;
};

// The factor of a size; only its low 8 bits count, size 0 is the user size (1:1).
text_scale scale_for_size(int size);

// units x m / d, rounded down (also for negative units).
constexpr int scale_units(int units, text_scale scale) {
    const int product = units * scale.m;
    return product >= 0 ? product / scale.d : -((-product + scale.d - 1) / scale.d);
}
