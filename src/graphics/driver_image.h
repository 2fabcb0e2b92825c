// The driver description: the data a display driver consists of, whether it
// is held in the program or read from a file. It names the driver, and for
// each adapter it serves, each mode's screen, memory layout and mode set.
// It holds no code.
//
// Layout, little-endian: a 16-byte header, then `mode count` records of 48 bytes.
//   header: 0 "GDRV", 4 version (1), 5 mode count (1..32), 6 total length
//           (u16, must equal the image's size), 8 driver name (A-Z, 0-9, NUL padded to 8)
//   record: 0 adapter (driver number), 1 mode number (0..15), 2 flags (bit 0:
//           the mode detection chooses for this adapter), 3 layout (1 planar,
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

inline constexpr std::size_t DRIVER_HEADER_SIZE = 16;
inline constexpr std::size_t DRIVER_RECORD_SIZE = 48;
inline constexpr std::size_t DRIVER_MAX_MODES = 32;
inline constexpr std::size_t DRIVER_MAX_IMAGE = DRIVER_HEADER_SIZE + DRIVER_MAX_MODES * DRIVER_RECORD_SIZE;
inline constexpr std::size_t DRIVER_NAME_SIZE = 8;
inline constexpr std::size_t MODE_NAME_SIZE = 24;

enum class memory_layout : std::uint8_t { planar = 1, packed = 2 };
enum class mode_set : std::uint8_t { bios = 1, video_seven = 2, hercules = 3 };

inline constexpr std::uint8_t MODE_DETECTED = 0x01;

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
    image[4] = 1;
    image[5] = static_cast<std::uint8_t>(N);
    put16(6, static_cast<std::uint16_t>(image.size()));
    for (std::size_t i = 0; i < name.size() && i < DRIVER_NAME_SIZE; ++i) image[8 + i] = static_cast<std::uint8_t>(name[i]);
    for (std::size_t r = 0; r < N; ++r) {
        const driver_mode& m = modes[r];
        const std::size_t at = DRIVER_HEADER_SIZE + r * DRIVER_RECORD_SIZE;
        image[at] = m.adapter;
        image[at + 1] = m.mode;
        image[at + 2] = m.flags;
        image[at + 3] = static_cast<std::uint8_t>(m.layout);
        put16(at + 4, m.width);
        put16(at + 6, m.height);
        put16(at + 8, m.aspect_x);
        put16(at + 10, m.aspect_y);
        image[at + 12] = m.bits_per_pixel;
        image[at + 13] = m.banks;
        put16(at + 14, m.bytes_per_line);
        put16(at + 16, m.segment);
        image[at + 18] = static_cast<std::uint8_t>(m.set_method);
        image[at + 19] = m.set_number;
        image[at + 20] = m.colours;
        for (std::size_t i = 0; i < MODE_NAME_SIZE; ++i) image[at + 24 + i] = static_cast<std::uint8_t>(m.name[i]);
    }
    return image;
}
