// Entering graphics and leaving them: detection, finding the driver and its
// mode, the mode set, and the way back.
#include <cstring>

#include "adapter.h"
#include "detect.h"
#include "driver_file.h"
#include "graphics.h"
#include "graphics_state.h"
#include "hercules_mode.h"
#include "video_bios.h"

namespace {

std::uint8_t current_bios_mode() {
    pc::Registers r{.ax = 0x0F00};
    pc::int10h(r);
    return static_cast<std::uint8_t>(r.ax & 0xFF);
}

void set_bios_mode(std::uint8_t number) {
    pc::Registers r{.ax = number};
    pc::int10h(r);
}

const driver_description* registered_driver(const char* name) {
    for (const driver_description& d : graphics().drivers)
        if (std::strcmp(d.name.data(), name) == 0) return &d;
    return nullptr;
}

std::variant<driver_description, int> find_driver(const char* name, const char* path) {
    if (const driver_description* d = registered_driver(name)) return *d;
    return load_driver_file(path, name);
}

// Detection's choice for an adapter, asked for as this mode number.
constexpr int DETECTED_MODE = -1;

const driver_mode* find_mode(const driver_description& driver, int adapter, int mode) {
    for (const driver_mode& m : driver.modes) {
        if (m.adapter != adapter) continue;
        if (mode == DETECTED_MODE ? (m.flags & MODE_DETECTED) != 0 : m.mode == mode) return &m;
    }
    return nullptr;
}

// Sets the mode; false when the card did not take a mode it should report.
bool set_mode(const driver_mode& m) {
    switch (m.set_method) {
    case mode_set::bios:
        set_bios_mode(m.set_number);
        return current_bios_mode() == m.set_number;
    case mode_set::video_seven: {
        // The extension's result is not examined: a card without it stays as it was.
        pc::Registers r{.ax = 0x6F05, .bx = m.set_number};
        pc::int10h(r);
        return true;
    }
    case mode_set::hercules:
        enter_hercules_graphics();
        return true;
    }
    return false;
}

int start(int requested_driver, int requested_mode, const char* path, int& chosen_mode) {
    const int adapter = requested_driver == DETECT ? detect_adapter() : requested_driver;
    if (adapter < 0) return adapter;
    auto found = find_driver(driver_name_for(adapter), path);
    if (const int* error = std::get_if<int>(&found)) return *error;
    const driver_description& driver = std::get<driver_description>(found);
    const driver_mode* mode = find_mode(driver, adapter, requested_mode);
    if (!mode) return GR_INVALID_MODE;

    const std::uint8_t saved = current_bios_mode();
    if (!set_mode(*mode)) {
        // The card may have taken part of the request: the display goes back as it was.
        set_bios_mode(saved);
        return GR_INVALID_MODE;
    }

    graphics_state& g = graphics();
    g.started = true;
    g.saved_bios_mode = saved;
    g.driver = driver;
    g.mode = *mode;
    g.adapter = adapter;
    g.colour = mode->colours - 1;
    g.text = {};
    chosen_mode = mode->mode;
    return adapter;
}

}  // namespace

void initgraph(int* driver, int* mode, const char* path) {
    const int requested_mode = *driver == DETECT ? DETECTED_MODE : *mode;
    int chosen = 0;
    const int result = start(*driver, requested_mode, path, chosen);
    *driver = result;
    if (result >= 0) *mode = chosen;
}

void detectgraph(int* driver, int* mode) {
    *driver = detect_adapter();
    *mode = 0;
    if (*driver < 0) return;
    if (const driver_description* d = registered_driver(driver_name_for(*driver)))
        if (const driver_mode* m = find_mode(*d, *driver, DETECTED_MODE)) *mode = m->mode;
}

const char* getmodename(int mode) {
    const graphics_state& g = graphics();
    if (!g.started) return "";
    for (const driver_mode& m : g.driver.modes)
        if (m.adapter == g.adapter && (m.mode == mode || (m.flags & MODE_NAMES_EVERY_MODE))) return m.name.data();
    return "INVALID MODE";
}

void restorecrtmode() {
    graphics_state& g = graphics();
    if (!g.started) return;
    set_bios_mode(static_cast<std::uint8_t>(g.saved_bios_mode));
    g.started = false;
}

int getmaxx() { return graphics().started ? graphics().mode.width - 1 : 0; }

int getmaxy() { return graphics().started ? graphics().mode.height - 1 : 0; }
