// Registration of drivers and fonts held in the program's own memory.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "graphics.h"
#include "graphics_state.h"

namespace {

// Internal font names and the numbers settextstyle knows them by.
struct font_slot {
    std::string_view name;
    int number;
};
constexpr std::array<font_slot, 4> FONT_SLOTS{{{"TRIP", TRIPLEX_FONT}, {"SMAL", 2}, {"SANS", 3}, {"GOTH", 4}}};

// Starts from PC3270, the highest driver number, so modes for adapters 3 and 9 give 3, and an
// empty mode list gives 10.
int lowest_adapter(const driver_description& driver) {
    int lowest = PC3270;
    for (const driver_mode& m : driver.modes) lowest = std::min<int>(lowest, m.adapter);
    return lowest;
}

}  // namespace

int registerfardriver(std::span<const std::uint8_t> image) {
    auto parsed = parse_driver_image(image);
    if (const int* error = std::get_if<int>(&parsed)) return *error;
    driver_description& driver = std::get<driver_description>(parsed);
    auto& drivers = graphics().drivers;
    // Registering a name again replaces the earlier driver, so a lookup by name finds the newest.
    std::erase_if(drivers, [&](const driver_description& d) { return std::strcmp(d.name.data(), driver.name.data()) == 0; });
    drivers.push_back(driver);
    return lowest_adapter(driver);
}

int registerfarfont(std::span<const std::uint8_t> image) {
    const auto font = parse_font_image(image);
    if (!font) return GR_INVALID_FONT;
    const std::string_view name(font->name.data(), font->name.size());
    for (const font_slot& slot : FONT_SLOTS) {
        if (slot.name != name) continue;
        auto& fonts = graphics().fonts;
        // Erasing and appending can move the entries, so a pointer from find_font must not be kept
        // across a registration.
        std::erase_if(fonts, [&](const registered_font& f) { return f.number == slot.number; });
        fonts.push_back({slot.number, *font});
        // Text measuring compares this count to notice a new font even when its stroke data sits
        // at the same address as the old.
        ++graphics().font_registrations;
        return slot.number;
    }
    // The image parsed but its name has no slot, so nothing was stored.
    return GR_INVALID_FONT_NUM;
}
