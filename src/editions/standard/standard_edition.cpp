// The standard edition: EGA/VGA and Hercules drivers, accepted by driver number.
#include <array>

#include "drivers.h"
#include "edition.h"
#include "graphics.h"
#include "refusal.h"

namespace {

constexpr const char* REFUSAL_MESSAGE = "EGA/VGA or Hercules video adaptor required";
constexpr std::array<int, 4> ACCEPTED_DRIVERS{VGA, EGA, EGA64, HERCMONO};

}  // namespace

void register_edition_drivers() {
    registerfardriver(egavga_driver_image());
    registerfardriver(herc_driver_image());
}

// Every adapter is tested once graphics have started.
void adapter_test_before_graphics() {}

void adapter_test(int driver, int /*mode*/) {
    for (int accepted : ACCEPTED_DRIVERS)
        if (driver == accepted) return;
    refuse_adapter(REFUSAL_MESSAGE);
}
