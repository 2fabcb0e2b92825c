#include "driver_files.h"

#include <fstream>

#include "driver_image.h"
#include "graphics.h"

namespace {

constexpr driver_mode cga_high() {
    driver_mode m;
    m.adapter = CGA;
    m.mode = 4;
    m.flags = MODE_DETECTED;
    m.layout = memory_layout::packed;
    m.width = 640;
    m.height = 200;
    m.aspect_x = 4167;
    m.bits_per_pixel = 1;
    m.banks = 2;
    m.bytes_per_line = 80;
    m.segment = 0xB800;
    m.set_number = 0x06;
    m.colours = 2;
    m.name = mode_name("640 x 200 CGA");
    return m;
}

constexpr auto CGA_IMAGE = make_driver_image<1>("CGA", {{cga_high()}});

}  // namespace

std::span<const std::uint8_t> cga_driver_image() { return CGA_IMAGE; }

std::filesystem::path write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::filesystem::path fresh_directory(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / "sayings-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
