// The Video Seven edition: its one 800 x 600 driver, accepted by mode name.
#include <array>
#include <cstring>

#include "edition.h"
#include "graphics.h"
#include "refusal.h"
#include "video7_driver.h"

namespace {

constexpr const char* REFUSAL_MESSAGE = "Video 7 Vega VGA video adaptor required";
constexpr const char* ACCEPTED_MODE_NAME = "V7_VEGA_HiVGA";
// The modes detection picks for these cards are named otherwise.
constexpr std::array<int, 3> EGA_CLASS{EGA, EGA64, EGAMONO};

}  // namespace

void register_edition_drivers() { registerfardriver(video7_driver_image()); }

// An EGA-class card would start graphics only to fail the test by name, and
// the way back to text mode would clear the user's screen: it is refused
// before the mode set. Every other card starts as before, so a VGA, or a
// card whose driver file names its mode as the accepted one, runs unchanged.
void adapter_test_before_graphics() {
    int driver = DETECT;
    int mode = 0;
    detectgraph(&driver, &mode);
    for (int refused : EGA_CLASS)
        if (driver == refused) refuse_adapter(REFUSAL_MESSAGE);
}

void adapter_test(int driver, int mode) {
    if (driver < 0 || std::strcmp(getmodename(mode), ACCEPTED_MODE_NAME) != 0) refuse_adapter(REFUSAL_MESSAGE);
}
