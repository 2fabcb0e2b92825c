/*
 * Checks the two quantisers, nearest_ansi16 and nearest_xterm256, against one table of colours,
 * and the reverse lookup xterm256_colour at a few indices of the colour cube and the grey ramp.
 */
#include "colour.h"

#include <gtest/gtest.h>

namespace term {
namespace {

struct Quantised {
    pc::Rgb colour;
    int ansi16;
    int xterm256;
};

void PrintTo(const Quantised& q, std::ostream* os) {
    *os << "rgb " << int{q.colour.r} << "," << int{q.colour.g} << "," << int{q.colour.b};
}

class Quantise : public ::testing::TestWithParam<Quantised> {};

TEST_P(Quantise, NearestColour) {
    EXPECT_EQ(nearest_ansi16(GetParam().colour), GetParam().ansi16);
    EXPECT_EQ(nearest_xterm256(GetParam().colour), GetParam().xterm256);
}

// The grey ramp climbs by ten from 8 at index 232, so 0x80 = 128 is met exactly by 232 + 12 = 244,
// and 0x55 = 85 goes to 240, which is 88.
INSTANTIATE_TEST_SUITE_P(Colours, Quantise, ::testing::Values(
    Quantised{{0, 0, 0}, 0, 16},
    Quantised{{0xFF, 0xFF, 0xFF}, 15, 231},
    Quantised{{0xAA, 0, 0}, 1, 124},
    Quantised{{0x55, 0xFF, 0xFF}, 14, 87},
    Quantised{{0xFF, 0xFF, 0x55}, 11, 227},
    Quantised{{0xAA, 0x55, 0}, 3, 130},
    Quantised{{0x55, 0x55, 0x55}, 8, 240},
    Quantised{{0x80, 0x80, 0x80}, 7, 244},
    Quantised{{0, 0, 0x60}, 4, 17},
    // Not black, however dark: never black.
    Quantised{{1, 1, 1}, 8, 232}));

// Index 87 is 16 + 36 * 1 + 6 * 5 + 5: red at level 1, which is 95, green and blue at level 5,
// which is 255.
TEST(Xterm256, CubeAndGreyColours) {
    EXPECT_EQ(xterm256_colour(16), (pc::Rgb{0, 0, 0}));
    EXPECT_EQ(xterm256_colour(87), (pc::Rgb{95, 255, 255}));
    EXPECT_EQ(xterm256_colour(231), (pc::Rgb{255, 255, 255}));
    EXPECT_EQ(xterm256_colour(232), (pc::Rgb{8, 8, 8}));
    EXPECT_EQ(xterm256_colour(255), (pc::Rgb{238, 238, 238}));
}

}  // namespace
}  // namespace term
