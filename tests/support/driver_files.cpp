/*
 * Builds small driver files for the tests to hand to the program. Two valid images, each
 * describing one mode, are made at compile time from mode records and returned as views of static
 * data, so they stay valid for the whole run. The damaged files are made at run time from copies
 * of the valid CGA image, each spoiled in its own way and paired with the error expected for it.
 */
#include "driver_files.h"

#include "driver_image.h"
#include "graphics.h"

namespace {

// The geometry must agree with itself: 640 pixels at one bit each fill 80 bytes per line, and the
// two banks hold 100 of the 200 rows each.
constexpr driver_mode CGA_HIGH{
    .adapter = CGA, .mode = 4, .flags = MODE_DETECTED, .layout = memory_layout::packed,
    .width = 640, .height = 200, .aspect_x = 4167, .bits_per_pixel = 1, .banks = 2, .bytes_per_line = 80,
    .segment = 0xB800, .set_number = 0x06, .colours = 2, .name = mode_name("640 x 200 CGA"),
};

constexpr auto CGA_IMAGE = make_driver_image<1>("CGA", {{CGA_HIGH}});

// Here 720 pixels at one bit fill 90 bytes, and each of the four banks holds 87 of the 348 rows.
constexpr driver_mode HERCULES_IN_TEXT{
    .adapter = HERCMONO, .mode = 0, .flags = MODE_DETECTED, .layout = memory_layout::packed,
    .width = 720, .height = 348, .bits_per_pixel = 1, .banks = 4, .bytes_per_line = 90,
    .segment = 0xB000, .set_method = mode_set::video_seven, .set_number = 0x62, .colours = 2,
    .name = mode_name("V7_VEGA_HiVGA"),
};

constexpr auto TEXT_MODE_HERC_IMAGE = make_driver_image<1>("HERC", {{HERCULES_IN_TEXT}});

}  // namespace

std::span<const std::uint8_t> cga_driver_image() { return CGA_IMAGE; }

std::span<const std::uint8_t> text_mode_herc_driver_image() { return TEXT_MODE_HERC_IMAGE; }

std::vector<BadDriverFile> bad_cga_driver_files() {
    const auto good = cga_driver_image();
    const std::vector<std::uint8_t> image(good.begin(), good.end());
    std::vector<std::uint8_t> oversized = image;
    // The valid image stays at the front and only zeros follow, so the length alone is wrong.
    oversized.resize(DRIVER_MAX_IMAGE + 100, 0);
    std::vector<std::uint8_t> wrong_count = image;
    // The image still holds a single mode record, so the header now promises one more than there
    // is.
    wrong_count[HEADER_MODE_COUNT] = 2;
    std::vector<std::uint8_t> out_of_range = image;
    // The width is stored low byte first, so + 1 reaches its high byte: 640 is 0x0280 and becomes
    // 0x4080.
    out_of_range[DRIVER_HEADER_SIZE + RECORD_WIDTH + 1] = 0x40;  // 16384 pixels wide
    std::vector<std::uint8_t> wrong_mode = image;
    // The file itself stays well formed, which is why this case alone expects GR_INVALID_MODE.
    wrong_mode[DRIVER_HEADER_SIZE + RECORD_SET_NUMBER] = 0x12;       // a VGA mode the CGA does not have
    std::vector<std::uint8_t> other_name = image;
    other_name[HEADER_DRIVER_NAME] = 'X';  // XGA, not CGA
    return {
        {"empty", {}, GR_INVALID_DRIVER},
        {"truncated", std::vector<std::uint8_t>(image.begin(), image.begin() + 30), GR_INVALID_DRIVER},
        {"oversized", oversized, GR_INVALID_DRIVER},
        {"wrong count", wrong_count, GR_INVALID_DRIVER},
        {"out-of-range geometry", out_of_range, GR_INVALID_DRIVER},
        {"another driver's name", other_name, GR_INVALID_DRIVER},
        {"a mode the card does not have", wrong_mode, GR_INVALID_MODE},
    };
}
