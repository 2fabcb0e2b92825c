#include "kitty.h"

#include <map>
#include <random>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "ink_check.h"
#include "picture.h"
#include "sample_screen.h"

namespace term {
namespace {

struct Command {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// The cursor move and the graphics commands of a frame.
struct Parsed {
    int row = -1, column = -1;
    std::vector<Command> commands;
    std::string error;
};

Parsed parse(std::string_view in) {
    Parsed out;
    if (in.starts_with("\x1b[")) {
        const std::size_t semicolon = in.find(';'), end = in.find('H');
        out.row = std::stoi(std::string(in.substr(2, semicolon - 2))) - 1;
        out.column = std::stoi(std::string(in.substr(semicolon + 1, end - semicolon - 1))) - 1;
        in.remove_prefix(end + 1);
    }
    while (!in.empty()) {
        if (!in.starts_with("\x1b_G")) return out.error = "not a graphics command", out;
        const std::size_t end = in.find("\x1b\\");
        if (end == std::string_view::npos) return out.error = "unterminated command", out;
        std::string_view body = in.substr(3, end - 3);
        in.remove_prefix(end + 2);
        Command c;
        const std::size_t semicolon = body.find(';');
        if (semicolon != std::string_view::npos) c.payload = body.substr(semicolon + 1);
        std::string_view keys = body.substr(0, semicolon);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            const std::size_t eq = pair.find('=');
            c.keys[std::string(pair.substr(0, eq))] = pair.substr(eq + 1);
            keys = comma == std::string_view::npos ? "" : keys.substr(comma + 1);
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

std::vector<std::uint8_t> unbase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else continue;
        group = group << 6 | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(group >> bits));
        }
    }
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::vector<pc::Rgb> pixels;
    std::string error;
};

std::uint32_t be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Decodes the palette PNGs the encoder writes (no filters but none).
Image decode_png(const std::vector<std::uint8_t>& png) {
    Image out;
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) return out.error = "signature", out;
    int depth = 0;
    std::vector<pc::Rgb> palette;
    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(&png[at]);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        const std::uint8_t* data = &png[at + 8];
        if (crc32(0L, &png[at + 4], 4 + length) != be32(data + length))
            return out.error = "bad crc in " + type, out;
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(data));
            out.height = static_cast<int>(be32(data + 4));
            depth = data[8];
            if (data[9] != 3) return out.error = "not a palette image", out;
        } else if (type == "tRNS") {
            // Opaque over the whole of its cells, an image hides all of the last.
            return out.error = "transparent pixels", out;
        } else if (type == "PLTE") {
            for (std::uint32_t i = 0; i + 2 < length; i += 3) palette.push_back({data[i], data[i + 1], data[i + 2]});
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        }
        at += 12 + length;
    }
    const std::size_t row_bytes = (static_cast<std::size_t>(out.width) * depth + 7) / 8;
    std::vector<std::uint8_t> raw((row_bytes + 1) * static_cast<std::size_t>(out.height));
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, compressed.data(), compressed.size()) != Z_OK || size != raw.size())
        return out.error = "bad image data", out;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (row_bytes + 1)];
        if (row[0] != 0) return out.error = "filtered row", out;
        for (int x = 0; x < out.width; ++x) {
            const int bit = x * depth;
            const int slot = row[1 + bit / 8] >> (8 - depth - bit % 8) & ((1 << depth) - 1);
            if (slot >= static_cast<int>(palette.size())) return out.error = "index outside palette", out;
            out.pixels.push_back(palette[static_cast<std::size_t>(slot)]);
        }
    }
    return out;
}

struct Frame {
    int screen_width, screen_height;
    Terminal terminal;
    int sent_width, sent_height;  // the screen inside the image, in the image's pixels
};

void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.screen_width << "x" << f.screen_height << " on " << f.terminal.size.columns << "x" << f.terminal.size.rows
        << " cells of " << f.terminal.cell.width << "x" << f.terminal.cell.height;
}

// `length` pixels of the terminal in the units of an image whose `units`
// show `pixels` of them.
int in_units(int length, int units, int pixels) { return (2 * length * units + pixels) / (2 * pixels); }

class KittyFrames : public ::testing::TestWithParam<Frame> {};

TEST_P(KittyFrames, SendsTheScreenPaddedToItsCellsInChunks) {
    const Frame& f = GetParam();
    const pc::Screen screen = sample::saying_screen(f.screen_width, f.screen_height);
    const Placement place = place_picture(f.terminal, Surface::padded_pixels);
    const Parsed p = parse(kitty_frame(screen, place, {2, 1}));
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.row, place.row);
    EXPECT_EQ(p.column, place.column);
    ASSERT_GE(p.commands.size(), 2u);

    const auto& first = p.commands.front().keys;
    EXPECT_EQ(first.at("a"), "T");
    EXPECT_EQ(first.at("f"), "100");
    EXPECT_EQ(first.at("i"), "2");
    EXPECT_EQ(first.at("C"), "1");
    EXPECT_EQ(first.at("c"), std::to_string(place.cells.columns));
    EXPECT_EQ(first.at("r"), std::to_string(place.cells.rows));
    std::string data;
    for (std::size_t i = 0; i + 1 < p.commands.size(); ++i) {
        const Command& c = p.commands[i];
        EXPECT_EQ(c.keys.at("m"), i + 2 < p.commands.size() ? "1" : "0");
        EXPECT_EQ(c.keys.at("q"), "2");
        EXPECT_LE(c.payload.size(), 4096u);
        data += c.payload;
    }
    const auto& last = p.commands.back().keys;
    EXPECT_EQ(last.at("a"), "d");
    EXPECT_EQ(last.at("d"), "I");
    EXPECT_EQ(last.at("i"), "1");

    const Image image = decode_png(unbase64(data));
    ASSERT_EQ(image.error, "");
    // The terminal fills the cells with the image: the screen inside it
    // comes out where the placement puts it, as large, within a pixel.
    const double cells_width = place.cells.columns * place.cell.width, cells_height = place.cells.rows * place.cell.height;
    ASSERT_EQ(image.width, in_units(place.cells.columns * place.cell.width, f.sent_width, place.pixels.width));
    ASSERT_EQ(image.height, in_units(place.cells.rows * place.cell.height, f.sent_height, place.pixels.height));
    const double x_scale = cells_width / image.width, y_scale = cells_height / image.height;
    EXPECT_NEAR(f.sent_width * x_scale, place.pixels.width, 1.0);
    EXPECT_NEAR(f.sent_height * y_scale, place.pixels.height, 1.0);
    const int left = in_units(place.offset.x, f.sent_width, place.pixels.width);
    const int top = in_units(place.offset.y, f.sent_height, place.pixels.height);
    EXPECT_NEAR(left * x_scale, place.offset.x, x_scale / 2 + 0.5);
    EXPECT_NEAR(top * y_scale, place.offset.y, y_scale / 2 + 0.5);

    const Picture expected = pool_screen(screen, f.sent_width, f.sent_height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= left && x < left + f.sent_width && y >= top && y < top + f.sent_height;
            const pc::Rgb shown = inside ? expected.palette[expected.at(x - left, y - top)] : pc::Rgb{};
            ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + x], shown) << x << "," << y;
        }
    EXPECT_TRUE(sample::ink_matches(screen, f.sent_width, f.sent_height, [&](int x, int y) {
        return !(image.pixels[static_cast<std::size_t>(y + top) * image.width + x + left] == pc::Rgb{});
    }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, KittyFrames, ::testing::Values(
    Frame{640, 480, {200, 60, 8, 16}, 640, 480}, Frame{640, 480, {80, 24, 8, 16}, 488, 366},
    Frame{640, 350, {80, 24, 0, 0}, 488, 350}, Frame{800, 600, {120, 40, 10, 20}, 800, 600},
    Frame{720, 348, {240, 70, 8, 16}, 720, 348}, Frame{640, 480, {100, 38, 9, 19}, 640, 480}));

// Random screens, some on a blue background, on terminals of a few sizes, one
// scratch kept for them all: the bytes a new scratch gives, the PNG showing
// the screen as pooled to the size sent, on the background of its cells.
TEST(Kitty, RandomScreensWithAKeptScratchSendTheScaledScreen) {
    constexpr std::array<std::array<int, 2>, 4> SCREENS{{{640, 480}, {640, 350}, {800, 600}, {720, 348}}};
    constexpr std::array<Terminal, 5> TERMINALS{{{80, 24, 8, 16}, {200, 60, 8, 16}, {100, 31, 9, 19}, {57, 19, 0, 0}, {1, 1, 8, 16}}};
    std::mt19937 random(13);
    EncoderScratch kept;
    for (unsigned i = 0; i < 40; ++i) {
        const auto [width, height] = SCREENS[random() % SCREENS.size()];
        const pc::Screen screen = sample::random_screen(width, height, i, i % 5 == 2);
        const Terminal terminal = TERMINALS[random() % TERMINALS.size()];
        const Placement place = place_picture(terminal, Surface::padded_pixels);
        const std::string frame = kitty_frame(screen, place, {1, 0}, kept);
        ASSERT_EQ(frame, kitty_frame(screen, place, {1, 0})) << i;
        if (place.empty()) continue;
        const Parsed p = parse(frame);
        ASSERT_EQ(p.error, "") << i;
        std::string data;
        for (const Command& c : p.commands) data += c.payload;
        const Image image = decode_png(unbase64(data));
        ASSERT_EQ(image.error, "") << i;
        const int sent_width = std::min(width, place.pixels.width), sent_height = std::min(height, place.pixels.height);
        const Picture expected = pool_screen(screen, sent_width, sent_height);
        const int left = in_units(place.offset.x, sent_width, place.pixels.width);
        const int top = in_units(place.offset.y, sent_height, place.pixels.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const bool inside = x >= left && x < left + sent_width && y >= top && y < top + sent_height;
                const std::uint8_t index = inside ? expected.at(x - left, y - top) : 0;
                ASSERT_EQ(image.pixels[static_cast<std::size_t>(y) * image.width + x], expected.palette[index])
                    << i << ": " << x << "," << y;
            }
    }
}

TEST(Kitty, SayingStaysUnderTenKilobytes) {
    const std::string frame =
        kitty_frame(sample::saying_screen(640, 480), place_picture({200, 60, 8, 16}, Surface::padded_pixels), {1, 2});
    EXPECT_LT(frame.size(), 10'000u);
}

TEST(Kitty, ManyColoursSurviveAndNothingFitsOnlyDeletes) {
    pc::Screen screen = sample::black_screen(32, 2);
    for (int x = 0; x < 32; ++x) screen.pixels[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x % 16);
    pc::summarise_pixels(screen);
    const Parsed p = parse(kitty_frame(screen, {0, 0, 4, 1, 32, 12, {}, {8, 16}}, {5, 0}));
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.commands.size(), 1u);
    const Image image = decode_png(unbase64(p.commands[0].payload));
    ASSERT_EQ(image.error, "");
    for (int x = 0; x < 32; ++x) EXPECT_EQ(image.pixels[static_cast<std::size_t>(x)], screen.palette[x % 16]) << x;

    const Parsed only_delete = parse(kitty_frame(screen, {}, {6, 5}));
    ASSERT_EQ(only_delete.commands.size(), 1u);
    EXPECT_EQ(only_delete.commands[0].keys.at("a"), "d");
    EXPECT_EQ(only_delete.commands[0].keys.at("i"), "5");
}

}  // namespace
}  // namespace term
