/*
 * Checks the font parser on the Triplex image, whose measurements and stroke bounds are compared
 * with fixed numbers, and on small images assembled byte by byte, then damaged in one place or
 * filled with random strokes. An image goes through parse_font_image first, and an accepted font
 * is then asked for widths and strokes by character code. Strokes are three-byte commands of op, x
 * and y, which glyph_points turns into signed points for the bounds checks. The patched byte
 * positions rely on the layout make_image writes and must change with it.
 */
#include "font_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "reference_rand.h"
#include "triplex_font.h"

namespace {

constexpr int CAP_LINE = 24;
// Font units, with y growing upwards from the baseline at 0. A depth is therefore negative here,
// while the font's own descender field holds it as a positive 7.
constexpr int DESCENDER_LINE = -7;
// Parentheses, brackets, braces, bar, slash and dollar rise 5 units over the
// cap line; accents on capitals at most 7.
constexpr int PRINTABLE_TOP = CAP_LINE + 5;
constexpr int FONT_TOP = CAP_LINE + 7;
constexpr std::uint8_t FIRST_CODE = 0x20;
constexpr std::uint8_t LAST_CODE = 0xFE;

// Indexed by code minus 0x20, so the 96 entries cover 0x20 to 0x7F: 'A' is 0x41, index 33, width
// 19.
constexpr std::array<int, 96> PRINTABLE_WIDTHS{
    16, 7,  14, 18, 17, 21, 22, 7,  11, 10, 13, 21, 7,  21, 7,  21,  //
    17, 15, 17, 17, 18, 17, 17, 17, 17, 17, 7,  7,  20, 21, 20, 16,  //
    24, 19, 20, 18, 20, 19, 18, 20, 22, 10, 14, 20, 16, 24, 22, 19,  //
    20, 19, 20, 17, 18, 22, 19, 23, 19, 21, 17, 7,  14, 9,  19, 17,  //
    6,  17, 19, 16, 18, 16, 12, 17, 21, 10, 12, 20, 10, 32, 21, 17,  //
    19, 17, 15, 14, 13, 21, 17, 23, 18, 18, 15, 10, 4,  9,  14, 17,
};

struct Point {
    int x;
    int y;
};

// Every point a glyph's commands visit, moves included.
std::vector<Point> glyph_points(std::span<const std::uint8_t> commands) {
    std::vector<Point> points;
    // Comparing at + 3 with the size leaves a short tail unread and subtracts nothing from an
    // unsigned size. Coordinates are signed bytes, so 0xF6 becomes -10 and not 246.
    for (std::size_t at = 0; at + 3 <= commands.size() && commands[at] != STROKE_END; at += 3)
        points.push_back({static_cast<std::int8_t>(commands[at + 1]), static_cast<std::int8_t>(commands[at + 2])});
    return points;
}

// The points must not be empty, since the maximum of an empty range is undefined; a blank glyph
// has to be skipped before the call.
int top_of(const std::vector<Point>& points) {
    return std::ranges::max(points, {}, &Point::y).y;
}

int bottom_of(const std::vector<Point>& points) {
    return std::ranges::min(points, {}, &Point::y).y;
}

class TriplexFont : public ::testing::Test {
protected:
    // value() throws if the image is refused, so a Triplex image that does not parse fails each
    // test of this fixture before its body runs.
    stroke_font font = parse_font_image(triplex_font_image()).value();

    std::vector<Point> points(std::uint8_t code) const { return glyph_points(glyph_strokes(font, code)); }
};

TEST_F(TriplexFont, DescribesItselfAsTheTriplexFont) {
    EXPECT_EQ(std::string(font.name.data(), font.name.size()), "TRIP");
    EXPECT_EQ(font.first, FIRST_CODE);
    EXPECT_EQ(font.first + font.count - 1, LAST_CODE);
    EXPECT_EQ(font.cap_height, CAP_LINE);
    EXPECT_EQ(font.descender, -DESCENDER_LINE);
}

TEST_F(TriplexFont, PrintableWidthsMatchTheTable) {
    for (std::size_t i = 0; i < PRINTABLE_WIDTHS.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(FIRST_CODE + i);
        EXPECT_EQ(glyph_width(font, code), PRINTABLE_WIDTHS[i]) << "code " << int(code);
    }
}

TEST_F(TriplexFont, CapitalsStandOnTheBaselineAndReachTheCapLine) {
    for (std::uint8_t code = 'A'; code <= 'Z'; ++code) EXPECT_EQ(top_of(points(code)), CAP_LINE) << code;
    for (const char c : std::string("EHIMNTZ")) EXPECT_EQ(bottom_of(points(c)), 0) << c;
}

TEST_F(TriplexFont, InkStaysBetweenTheDescenderAndALittleOverTheCapLine) {
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        const auto glyph = points(static_cast<std::uint8_t>(code));
        if (glyph.empty()) continue;
        EXPECT_GE(bottom_of(glyph), DESCENDER_LINE) << "code " << code;
        EXPECT_LE(top_of(glyph), code < 0x80 ? PRINTABLE_TOP : FONT_TOP) << "code " << code;
    }
    // The loop alone would pass for a font without descenders, so one letter must reach the limit
    // exactly.
    EXPECT_EQ(bottom_of(points('g')), DESCENDER_LINE);
}

TEST_F(TriplexFont, InkLiesWithinEachAdvance) {
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        const int width = glyph_width(font, static_cast<std::uint8_t>(code));
        // Moves count as well as draws: even a pen position that leaves no ink must lie between 0
        // and the advance, both ends allowed.
        for (const Point p : points(static_cast<std::uint8_t>(code))) {
            EXPECT_GE(p.x, 0) << "code " << code;
            EXPECT_LE(p.x, width) << "code " << code;
        }
    }
}

TEST_F(TriplexFont, EveryCodeInsideHasAGlyphAndTheSpaceIsBlank) {
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        const auto commands = glyph_strokes(font, static_cast<std::uint8_t>(code));
        // This has to be an ASSERT, because size() - 3 on an empty run would wrap round and index
        // far outside it.
        ASSERT_FALSE(commands.empty()) << "code " << code;
        EXPECT_EQ(commands[commands.size() - 3], STROKE_END);
        EXPECT_GT(glyph_width(font, static_cast<std::uint8_t>(code)), 0) << "code " << code;
        EXPECT_EQ(glyph_points(commands).empty(), code == ' ') << "code " << code;
    }
}

TEST_F(TriplexFont, CodesOutsideMeasureNothingAndDrawNothing) {
    // Codes 0x00 to 0x1F and 0xFF are all the byte values that lie outside 0x20 to 0xFE.
    std::vector<std::uint8_t> outside(0x20);
    for (std::size_t i = 0; i < outside.size(); ++i) outside[i] = static_cast<std::uint8_t>(i);
    outside.push_back(0xFF);
    for (const std::uint8_t code : outside) {
        EXPECT_EQ(glyph_width(font, code), 0) << "code " << int(code);
        EXPECT_TRUE(glyph_strokes(font, code).empty()) << "code " << int(code);
    }
}

TEST(FontImage, EveryTruncatedTriplexImageIsRejected) {
    const auto image = triplex_font_image();
    for (std::size_t length = 0; length < image.size(); ++length)
        EXPECT_FALSE(parse_font_image(image.first(length))) << "prefix of " << length;
}

// A font image put together from its parts, the length and offsets filled in.
std::vector<std::uint8_t> make_image(std::uint8_t first, const std::vector<std::uint8_t>& widths,
                                     const std::vector<std::vector<std::uint8_t>>& runs) {
    std::vector<std::uint8_t> strokes;
    std::vector<std::uint8_t> offsets;
    const auto append16 = [](std::vector<std::uint8_t>& bytes, std::size_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    for (const auto& run : runs) {
        // The offset is taken before the run is appended, so it is where the run begins: 0 and
        // then 9 for the two runs of small_image.
        append16(offsets, strokes.size());
        for (const std::uint8_t b : run) strokes.push_back(b);
    }
    // The header takes 14 bytes: signature, four-letter name, first code, glyph count, cap height,
    // descender, and the stroke length with its low byte first. One width byte and two offset
    // bytes for each glyph follow, then the strokes.
    std::vector<std::uint8_t> image{'S', 'T', 'R', 'K', 'T', 'E', 'S', 'T', first, static_cast<std::uint8_t>(widths.size()), 10, 3};
    append16(image, strokes.size());
    const std::array<const std::vector<std::uint8_t>*, 3> parts{&widths, &offsets, &strokes};
    for (const auto* part : parts)
        for (const std::uint8_t b : *part) image.push_back(b);
    return image;
}

const std::vector<std::uint8_t> LINE_RUN{STROKE_MOVE, 0, 0, STROKE_DRAW, 5, 0xF6, STROKE_END, 0, 0};
const std::vector<std::uint8_t> BLANK_RUN{STROKE_END, 0, 0};
constexpr std::size_t STROKES_AT = 14 + 3 * 2;   // in the two-glyph image below

std::vector<std::uint8_t> small_image() { return make_image('A', {6, 4}, {LINE_RUN, BLANK_RUN}); }

TEST(FontImage, DescribesAWellFormedImage) {
    const auto image = small_image();
    const auto font = parse_font_image(image);
    ASSERT_TRUE(font);
    EXPECT_EQ(std::string(font->name.data(), font->name.size()), "TEST");
    EXPECT_EQ(font->cap_height, 10);
    EXPECT_EQ(font->descender, 3);
    EXPECT_EQ(glyph_width(*font, 'A'), 6);
    EXPECT_EQ(glyph_width(*font, 'B'), 4);
    // '@' and 'C' are the codes directly before and after the two glyphs, so an error of one in
    // the range check shows here.
    EXPECT_EQ(glyph_width(*font, '@'), 0);
    EXPECT_EQ(glyph_width(*font, 'C'), 0);
    EXPECT_TRUE(std::ranges::equal(glyph_strokes(*font, 'A'), LINE_RUN));
    EXPECT_TRUE(std::ranges::equal(glyph_strokes(*font, 'B'), BLANK_RUN));
    EXPECT_TRUE(glyph_strokes(*font, 'C').empty());
    const auto line = glyph_points(glyph_strokes(*font, 'A'));
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[1].y, -10);
    for (std::size_t length = 0; length < image.size(); ++length)
        EXPECT_FALSE(parse_font_image(std::span(image).first(length))) << "prefix of " << length;
}

TEST(FontImage, AcceptsGlyphsSharingTheirCommandsUpToTheLastCode) {
    // Two glyphs from 0xFE end at 0xFF, the highest code a byte can hold; starting at 0xFF, as a
    // malformed case does, would need code 256.
    auto image = make_image(0xFE, {6, 4}, {LINE_RUN, BLANK_RUN});
    image[14 + 2 + 2] = 6;   // the second glyph starts at the first glyph's end command
    const auto font = parse_font_image(image);
    ASSERT_TRUE(font);
    EXPECT_EQ(glyph_strokes(*font, 0xFF).size(), 3u);
}

struct MalformedCase {
    const char* what;
    std::function<std::vector<std::uint8_t>()> image;
};

std::vector<std::uint8_t> small_image_with(std::size_t at, std::uint8_t value) {
    auto image = small_image();
    image.at(at) = value;
    return image;
}

// In the small image the second offset is at bytes 18 and 19, and the 12 stroke bytes start at 20.
// An offset of 12 is thus already past the last command, 10 leaves two bytes where a command needs
// three, and byte 29 is the end command of the second run.
const MalformedCase MALFORMED[] = {
    {"bad signature", [] { return small_image_with(3, 'X'); }},
    {"no glyphs", [] { return make_image('A', {}, {}); }},
    {"codes past 255", [] { return make_image(0xFF, {6, 4}, {LINE_RUN, BLANK_RUN}); }},
    {"stroke length too long", [] { return small_image_with(12, static_cast<std::uint8_t>(LINE_RUN.size() + BLANK_RUN.size() + 1)); }},
    {"trailing byte", [] { auto image = small_image(); image.push_back(0); return image; }},
    {"offset at the end of the data", [] { return small_image_with(14 + 2 + 2, static_cast<std::uint8_t>(LINE_RUN.size() + BLANK_RUN.size())); }},
    {"offset past the end", [] { return small_image_with(14 + 2 + 3, 0xFF); }},
    {"offset in the last command", [] { return small_image_with(14 + 2 + 2, static_cast<std::uint8_t>(LINE_RUN.size() + 1)); }},
    {"unterminated run", [] { return small_image_with(STROKES_AT + LINE_RUN.size(), STROKE_MOVE); }},
    {"unterminated single run", [] { return make_image('A', {6}, {{STROKE_MOVE, 0, 0, STROKE_DRAW, 1, 1}}); }},
    {"unknown op", [] { return small_image_with(STROKES_AT + 3, 3); }},
    {"unknown op 0xFF", [] { return small_image_with(STROKES_AT + 3, 0xFF); }},
    {"draw before move", [] { return small_image_with(STROKES_AT, STROKE_DRAW); }},
};

TEST(FontImage, RejectsMalformedImages) {
    for (const auto& c : MALFORMED) EXPECT_FALSE(parse_font_image(c.image())) << c.what;
}

// Random ops (known and unknown) and offsets: whatever is accepted must give
// runs that start with a move or end and stop at their end command.
TEST(FontImage, AcceptsRandomStrokesOnlyWhenEveryRunIsWellFormed) {
    ReferenceRand draw(12345);
    // The draw is made unsigned before the remainder is taken, so a negative value cannot give a
    // negative result.
    const auto next = [&draw](std::uint32_t below) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(draw()) % below); };
    int accepted = 0;
    int rejected = 0;
    for (int round = 0; round < 2000; ++round) {
        auto image = small_image();
        // The bound is 32 - 20 + 1 = 13, giving offsets 0 to 12. Those that are no multiple of
        // three make coordinate bytes read as ops, and 12 itself must be refused.
        image[14 + 2 + 2] = next(static_cast<std::uint32_t>(image.size() - STROKES_AT + 1));
        // Each third byte is an op, kept to 0 to 3; over the full byte range hardly an image would
        // be accepted.
        for (std::size_t i = STROKES_AT; i < image.size(); ++i) image[i] = next((i - STROKES_AT) % 3 == 0 ? 4 : 256);
        const auto font = parse_font_image(image);
        if (!font) {
            ++rejected;
            continue;
        }
        ++accepted;
        for (const std::uint8_t code : {std::uint8_t{'A'}, std::uint8_t{'B'}}) {
            const auto commands = glyph_strokes(*font, code);
            ASSERT_GE(commands.size(), 3u);
            ASSERT_EQ(commands.size() % 3, 0u);
            EXPECT_EQ(commands[commands.size() - 3], STROKE_END);
            EXPECT_NE(commands[0], STROKE_DRAW);
            for (std::size_t at = 0; at < commands.size(); at += 3) EXPECT_LE(commands[at], STROKE_DRAW);
        }
    }
    // Without both counts the test could pass by refusing or accepting all the images.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace
