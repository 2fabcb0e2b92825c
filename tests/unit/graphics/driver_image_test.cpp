// Driver descriptions: the built-in ones are sound, and any damaged or
// hostile image is refused.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "driver_files.h"
#include "driver_image.h"
#include "drivers.h"
#include "graphics.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// The parser returns either a description or an int error code; this asks only which of the two it
// gave.
bool parses(std::span<const std::uint8_t> image) { return std::holds_alternative<driver_description>(parse_driver_image(image)); }

// std::get throws when the parser returned an error instead, which fails the test before any field
// is read.
TEST(DriverImage, TheDriversHeldInTheProgramDescribeTheirCards) {
    const auto egavga = std::get<driver_description>(parse_driver_image(egavga_driver_image()));
    EXPECT_STREQ(egavga.name.data(), "EGAVGA");
    EXPECT_EQ(egavga.modes.size(), 8u);
    const auto herc = std::get<driver_description>(parse_driver_image(herc_driver_image()));
    EXPECT_STREQ(herc.name.data(), "HERC");
    // Asserted rather than expected, because the next lines index the first mode.
    ASSERT_EQ(herc.modes.size(), 1u);
    EXPECT_EQ(herc.modes[0].width, 720);
    EXPECT_EQ(herc.modes[0].height, 348);
}

// Cuts the image at each length from 0 to one byte short, then tries one byte too many, so the
// length has to match exactly in both directions.
TEST(DriverImage, EveryTruncatedPrefixIsRefused) {
    const auto image = egavga_driver_image();
    for (std::size_t n = 0; n < image.size(); ++n) EXPECT_FALSE(parses(image.first(n))) << n;
    bytes longer(image.begin(), image.end());
    longer.push_back(0);
    EXPECT_FALSE(parses(longer));
}

// A named change to the bytes of a good image that must make the parser refuse it.
struct Damage {
    const char* what;
    std::function<void(bytes&)> apply;
};

// Offsets into the CGA test driver: header, then its one 48-byte record.
constexpr std::size_t R = DRIVER_HEADER_SIZE;

// Each entry spoils one property and leaves the rest of the image as it was. Offsets below R are
// in the header and the others are in the mode record. Two-byte fields have their high byte
// second, so 0x7F at R + 7 makes the height at least 0x7F00, or 32512. A line length of 20 bytes
// holds 160 pixels at one bit each, far short of 640. The unended name fills bytes 24 to 47,
// leaving no room for a zero.
const std::vector<Damage> DAMAGES{
    {"signature", [](bytes& b) { b[0] = 'X'; }},
    {"version", [](bytes& b) { b[4] = 2; }},
    {"no modes", [](bytes& b) { b[5] = 0; }},
    {"more modes than present", [](bytes& b) { b[5] = 2; }},
    {"too many modes", [](bytes& b) { b[5] = 200; }},
    {"length field", [](bytes& b) { b[6] ^= 1; }},
    {"lower-case name", [](bytes& b) { b[8] = 'c'; }},
    {"empty name", [](bytes& b) { b[8] = b[9] = b[10] = 0; }},
    {"name with a gap", [](bytes& b) { b[9] = 0; }},
    {"adapter 0", [](bytes& b) { b[R] = 0; }},
    {"adapter 99", [](bytes& b) { b[R] = 99; }},
    {"mode 16", [](bytes& b) { b[R + 1] = 16; }},
    {"unknown flag", [](bytes& b) { b[R + 2] = 0x80; }},
    {"unknown layout", [](bytes& b) { b[R + 3] = 3; }},
    {"zero width", [](bytes& b) { b[R + 4] = b[R + 5] = 0; }},
    {"huge height", [](bytes& b) { b[R + 7] = 0x7F; }},
    {"zero aspect", [](bytes& b) { b[R + 8] = b[R + 9] = 0; }},
    {"three bits per pixel", [](bytes& b) { b[R + 12] = 3; }},
    {"three banks", [](bytes& b) { b[R + 13] = 3; }},
    {"lines too short for the width", [](bytes& b) { b[R + 14] = 20; }},
    {"banks overflow", [](bytes& b) { b[R + 14] = 0xFF; b[R + 15] = 0x00; }},
    {"segment", [](bytes& b) { b[R + 17] = 0x12; }},
    {"mode-set method", [](bytes& b) { b[R + 18] = 9; }},
    {"colours", [](bytes& b) { b[R + 20] = 3; }},
    {"reserved bytes", [](bytes& b) { b[R + 22] = 1; }},
    {"mode name without end", [](bytes& b) { for (std::size_t i = 24; i < 48; ++i) b[R + i] = 'A'; }},
    {"mode name control character", [](bytes& b) { b[R + 24] = 0x1B; }},
    {"empty mode name", [](bytes& b) { b[R + 24] = 0; }},
};

TEST(DriverImage, DamagedImagesAreRefusedWithInvalidDriver) {
    const auto good = cga_driver_image();
    // The undamaged image must parse first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(parses(good));
    for (const Damage& damage : DAMAGES) {
        // A fresh copy for each entry keeps one damage from adding to the next.
        bytes image(good.begin(), good.end());
        damage.apply(image);
        const auto parsed = parse_driver_image(image);
        // Stops here if the image was accepted, since std::get<int> would then throw without
        // naming the entry.
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << damage.what;
        EXPECT_EQ(std::get<int>(parsed), GR_INVALID_DRIVER) << damage.what;
    }
}

// Starts from one planar mode and changes it step by step, so each result depends on the fields
// set before it. 1024 pixels at one bit per plane take 128 bytes a line; 768 lines need 98304
// bytes, more than a 64 KB window.
TEST(DriverImage, PlanarModesMustFitTheWindowAndNamesMustBeUnique) {
    driver_mode planar;
    planar.adapter = VGA;
    planar.width = 1024;
    planar.height = 768;
    planar.bytes_per_line = 128;
    planar.name = mode_name("too big");
    EXPECT_FALSE(parses(make_driver_image<1>("BIG", {{planar}})));
    // 128 x 512 is 65536 bytes, which fills the window exactly and is accepted.
    planar.height = 512;
    EXPECT_TRUE(parses(make_driver_image<1>("BIG", {{planar}})));
    EXPECT_FALSE(parses(make_driver_image<2>("TWICE", {{planar, planar}})));
    driver_mode other = planar;
    other.mode = 1;
    // The two records now have different mode numbers, but both carry MODE_DETECTED for the same
    // adapter, and the pair is refused.
    planar.flags = other.flags = MODE_DETECTED;
    EXPECT_FALSE(parses(make_driver_image<2>("BOTH", {{planar, other}})));
}

}  // namespace
