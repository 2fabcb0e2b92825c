// The driver description: the data a display driver consists of, whether it
// is held in the program or read from a file. It names the driver, and for
// each adapter it serves, each mode's screen, memory layout and mode set.
// It holds no code.
//
// Layout, little-endian: a 16-byte header, then `mode count` records of 48 bytes.
//   header: 0 "GDRV", 4 version (1), 5 mode count (1..32), 6 total length
//           (u16, must equal the image's size), 8 driver name (A-Z, 0-9, NUL padded to 8)
//   record: 0 adapter (driver number), 1 mode number (0..15), 2 flags (bit 0:
//           the mode detection chooses for this adapter; bit 1: while the
//           driver runs for this adapter, every mode number is named by
//           this record), 3 layout (1 planar,
//           2 packed), 4 width, 6 height, 8 aspect x, 10 aspect y (u16 each),
//           12 bits per pixel (4 planar; 1 or 2 packed), 13 banks (1, 2 or 4),
//           14 bytes per line, 16 video segment (u16 each), 18 mode-set method
//           (1 BIOS set mode, 2 Video Seven extended mode, 3 Hercules ports),
//           19 mode-set number, 20 colours (2, 4 or 16), 21..23 zero,
//           24 mode name (printable ASCII, NUL-terminated, 24 bytes)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

inline constexpr std::uint8_t DRIVER_FORMAT_VERSION = 1;
inline constexpr std::size_t DRIVER_HEADER_SIZE = 16;
inline constexpr std::size_t DRIVER_RECORD_SIZE = 48;
inline constexpr std::size_t DRIVER_MAX_MODES = 32;
inline constexpr std::size_t DRIVER_MAX_IMAGE = DRIVER_HEADER_SIZE + DRIVER_MAX_MODES * DRIVER_RECORD_SIZE;
inline constexpr std::size_t DRIVER_NAME_SIZE = 8;
inline constexpr std::size_t MODE_NAME_SIZE = 24;

// Where each field lies, in the header and in each record.
inline constexpr std::size_t HEADER_VERSION = 4, HEADER_MODE_COUNT = 5, HEADER_LENGTH = 6, HEADER_DRIVER_NAME = 8;
inline constexpr std::size_t RECORD_ADAPTER = 0, RECORD_MODE = 1, RECORD_FLAGS = 2, RECORD_LAYOUT = 3,
                             RECORD_WIDTH = 4, RECORD_HEIGHT = 6, RECORD_ASPECT_X = 8, RECORD_ASPECT_Y = 10,
                             RECORD_BITS_PER_PIXEL = 12, RECORD_BANKS = 13, RECORD_BYTES_PER_LINE = 14,
                             RECORD_SEGMENT = 16, RECORD_SET_METHOD = 18, RECORD_SET_NUMBER = 19, RECORD_COLOURS = 20,
                             RECORD_RESERVED = 21, RECORD_MODE_NAME = 24;

enum class memory_layout : std::uint8_t { planar = 1, packed = 2 };
enum class mode_set : std::uint8_t { bios = 1, video_seven = 2, hercules = 3 };

inline constexpr std::uint8_t MODE_DETECTED = 0x01;
inline constexpr std::uint8_t MODE_NAMES_EVERY_MODE = 0x02;

struct driver_mode {
    std::uint8_t adapter = 0;
    std::uint8_t mode = 0;
    std::uint8_t flags = 0;
    memory_layout layout = memory_layout::planar;
    std::uint16_t width = 0, height = 0;
    std::uint16_t aspect_x = 10000, aspect_y = 10000;
    std::uint8_t bits_per_pixel = 4;
    std::uint8_t banks = 1;
    std::uint16_t bytes_per_line = 0;
    std::uint16_t segment = 0xA000;
    mode_set set_method = mode_set::bios;
    std::uint8_t set_number = 0;
    std::uint8_t colours = 16;
    std::array<char, MODE_NAME_SIZE> name{};
};

struct driver_description {
    std::array<char, DRIVER_NAME_SIZE + 1> name{};
    std::vector<driver_mode> modes;
};

// A mode name as the record holds it.
constexpr std::array<char, MODE_NAME_SIZE> mode_name(std::string_view text) {
    std::array<char, MODE_NAME_SIZE> name{};
    for (std::size_t i = 0; i < text.size() && i + 1 < MODE_NAME_SIZE; ++i) name[i] = text[i];
    return name;
}

// Checks an image and describes it, or gives the graphics error code that
// says why it cannot be used (GR_INVALID_DRIVER).
std::variant<driver_description, int> parse_driver_image(std::span<const std::uint8_t> image);

// Encodes a description as an image; the inverse of parse_driver_image.
template <std::size_t N>
constexpr std::array<std::uint8_t, DRIVER_HEADER_SIZE + N * DRIVER_RECORD_SIZE> make_driver_image(
    std::string_view name, const std::array<driver_mode, N>& modes) {
    std::array<std::uint8_t, DRIVER_HEADER_SIZE + N * DRIVER_RECORD_SIZE> image{};
    auto put16 = [&image](std::size_t at, std::uint16_t value) {
        image[at] = static_cast<std::uint8_t>(value & 0xFF);
        image[at + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    image[0] = 'G', image[1] = 'D', image[2] = 'R', image[3] = 'V';
    image[HEADER_VERSION] = DRIVER_FORMAT_VERSION;
    image[HEADER_MODE_COUNT] = static_cast<std::uint8_t>(N);
    put16(HEADER_LENGTH, static_cast<std::uint16_t>(image.size()));
    for (std::size_t i = 0; i < name.size() && i < DRIVER_NAME_SIZE; ++i)
        image[HEADER_DRIVER_NAME + i] = static_cast<std::uint8_t>(name[i]);
    for (std::size_t r = 0; r < N; ++r) {
        const driver_mode& m = modes[r];
        const std::size_t at = DRIVER_HEADER_SIZE + r * DRIVER_RECORD_SIZE;
        image[at + RECORD_ADAPTER] = m.adapter;
        image[at + RECORD_MODE] = m.mode;
        image[at + RECORD_FLAGS] = m.flags;
        image[at + RECORD_LAYOUT] = static_cast<std::uint8_t>(m.layout);
        put16(at + RECORD_WIDTH, m.width);
        put16(at + RECORD_HEIGHT, m.height);
        put16(at + RECORD_ASPECT_X, m.aspect_x);
        put16(at + RECORD_ASPECT_Y, m.aspect_y);
        image[at + RECORD_BITS_PER_PIXEL] = m.bits_per_pixel;
        image[at + RECORD_BANKS] = m.banks;
        put16(at + RECORD_BYTES_PER_LINE, m.bytes_per_line);
        put16(at + RECORD_SEGMENT, m.segment);
        image[at + RECORD_SET_METHOD] = static_cast<std::uint8_t>(m.set_method);
        image[at + RECORD_SET_NUMBER] = m.set_number;
        image[at + RECORD_COLOURS] = m.colours;
        for (std::size_t i = 0; i < MODE_NAME_SIZE; ++i)
            image[at + RECORD_MODE_NAME + i] = static_cast<std::uint8_t>(m.name[i]);
    }
    return image;
}
