// Feeds arbitrary bytes to the library as a driver file next to the program
// and starts graphics with it: a file either gives graphics on exactly the
// screen it describes, or a negative code with the display left in text mode.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "adapter.h"
#include "graphics.h"
#include "screen.h"

namespace {

const std::filesystem::path& work_directory() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("fuzz-driver-file-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(work_directory() / "CGA.DRV", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pc::install_adapter(pc::AdapterKind::cga);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, work_directory().c_str());
    const pc::Screen screen = pc::capture_screen();
    if (driver < 0) {
        if (screen.graphics) std::abort();
    } else {
        if (driver != CGA || !screen.graphics) std::abort();
        if (screen.width != getmaxx() + 1 || screen.height != getmaxy() + 1) std::abort();
        if (getmodename(mode)[0] == '\0') std::abort();
        cleardevice();
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
        outtextxy(getmaxx() / 2, getmaxy() / 2, "X");
        restorecrtmode();
        if (pc::capture_screen().graphics) std::abort();
    }
    return 0;
}
