// Feeds arbitrary bytes to the library as a driver file next to the program
// and starts graphics with it: a file either starts the driver it names, to
// be drawn on and left for text mode, or gives a negative code with the
// display left in text mode. (A file may describe a mode set the card
// ignores; nothing a program can ask the card tells that apart.)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "console.h"
#include "graphics.h"
#include "machine.h"
#include "runtime.h"
#include "screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pc::Console console;
    console.read_file = [data, size](const char* name, std::span<std::uint8_t> buffer) -> std::int32_t {
        if (std::strcmp(name, "CGA.DRV") != 0) return pc::FILE_NOT_FOUND;
        const std::size_t n = std::min(size, buffer.size());
        std::copy_n(data, n, buffer.begin());
        return static_cast<std::int32_t>(n);
    };
    pc::install_console(std::move(console));
    pc::install_adapter(pc::AdapterKind::cga);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    const pc::Screen screen = pc::capture_screen();
    if (driver < 0) {
        if (screen.graphics) std::abort();
    } else {
        if (driver != CGA) std::abort();
        if (getmodename(mode)[0] == '\0') std::abort();
        cleardevice();
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        outtextxy(getmaxx() / 2, getmaxy() / 2, "X");
        restorecrtmode();
        if (pc::capture_screen().graphics) std::abort();
    }
    pc::install_console({});
    return 0;
}
