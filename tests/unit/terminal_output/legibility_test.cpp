#include "legibility.h"

#include <gtest/gtest.h>

#include "colour.h"

namespace term {
namespace {

// The colours the programs draw: EGA colour values with a channel at two
// thirds (bits 0-2: blue, green, red), each channel a third more where
// bits 3-5 say so.
pc::Rgb ega(int value) {
    auto channel = [&](int two_thirds, int one_third) {
        return static_cast<std::uint8_t>((value >> two_thirds & 1) * 0xAA + (value >> one_third & 1) * 0x55);
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

std::vector<int> drawn_values() {
    std::vector<int> values;
    for (int value = 0; value < 64; ++value)
        if (value % 8 != 0) values.push_back(value);
    return values;
}

struct Drawn {
    int value;
    double floor;
};

void PrintTo(const Drawn& d, std::ostream* os) { *os << "EGA " << d.value << " floor " << d.floor; }

std::vector<Drawn> drawn_at_each_floor() {
    std::vector<Drawn> cases;
    for (const double floor : {SOLID_FLOOR, THIN_FLOOR})
        for (const int value : drawn_values()) cases.push_back({value, floor});
    return cases;
}

class DrawnColour : public ::testing::TestWithParam<Drawn> {};

// A palette's entry keeps the hue if it is no grey (none of these colours
// is, but for light grey and white) and within its tolerance of the hue.
constexpr double PALETTE_16_HUE_SPREAD = 30.0;  // its hues are 60 degrees apart

TEST_P(DrawnColour, ReachesTheFloorInEveryDepthKeepingItsHue) {
    const pc::Rgb colour = ega(GetParam().value);
    const double floor = GetParam().floor;

    const pc::Rgb direct = lifted(colour, floor);
    EXPECT_GE(contrast_on_black(direct), floor);
    EXPECT_LT(hue_apart(direct, colour), 2.0);
    if (contrast_on_black(colour) >= floor) {
        EXPECT_EQ(direct, colour);
    }

    const pc::Rgb ansi = ANSI_COLOURS[static_cast<std::size_t>(legible_ansi16(colour, floor))];
    EXPECT_GE(contrast_on_black(ansi), floor);
    EXPECT_LE(hue_apart(ansi, colour), PALETTE_16_HUE_SPREAD);

    const pc::Rgb cube = xterm256_colour(legible_xterm256(colour, floor));
    EXPECT_GE(contrast_on_black(cube), floor);
    EXPECT_LE(hue_apart(cube, colour), HUE_TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Ega, DrawnColour, ::testing::ValuesIn(drawn_at_each_floor()));

TEST(ContrastOnBlack, RunsFromBlackToWhite) {
    EXPECT_DOUBLE_EQ(contrast_on_black({0, 0, 0}), 1.0);
    EXPECT_NEAR(contrast_on_black({0xFF, 0xFF, 0xFF}), 21.0, 1e-9);
    EXPECT_NEAR(contrast_on_black({0x55, 0x55, 0xFF}), 4.13, 0.01);
    EXPECT_NEAR(contrast_on_black({0x00, 0x00, 0xAA}), 1.58, 0.01);
}

TEST(Lifted, DarkBlueBecomesALighterBlueNotGrey) {
    const pc::Rgb blue = lifted({0x00, 0x00, 0xAA}, THIN_FLOOR);
    EXPECT_EQ(blue.b, 0xFF);
    EXPECT_EQ(blue.r, blue.g);
    EXPECT_LT(blue.r, 0x80);
}

TEST(LegibleEntry, DarkColoursBecomeTheBrightOnesOfTheirHue) {
    struct Case {
        pc::Rgb colour;
        double floor;
        int ansi16;
        int xterm256;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0xAA}, THIN_FLOOR, 12, 63},   // blue: bright blue
        {{0x00, 0x00, 0xAA}, SOLID_FLOOR, 12, 63},
        {{0xAA, 0x00, 0x00}, THIN_FLOOR, 9, 196},   // red: bright red
        {{0xAA, 0x00, 0xAA}, THIN_FLOOR, 13, 163},  // magenta: bright magenta
        {{0x55, 0x55, 0xAA}, THIN_FLOOR, 12, 62},   // slate: bright blue
        {{0x00, 0xAA, 0xAA}, THIN_FLOOR, 6, 37},    // legible already: as near as ever
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legible_ansi16(c.colour, c.floor), c.ansi16) << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
        EXPECT_EQ(legible_xterm256(c.colour, c.floor), c.xterm256) << int{c.colour.r} << "," << int{c.colour.g} << "," << int{c.colour.b};
    }
}

}  // namespace
}  // namespace term
