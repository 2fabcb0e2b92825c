// The Video Seven edition: its one 800 x 600 driver, accepted by mode name.
#include <cstring>

#include "edition.h"
#include "graphics.h"
#include "refusal.h"
#include "video7_driver.h"

namespace {

constexpr const char* REFUSAL_MESSAGE = "Video 7 Vega VGA video adaptor required";
constexpr const char* ACCEPTED_MODE_NAME = "V7_VEGA_HiVGA";

}  // namespace

void register_edition_drivers() { registerfardriver(video7_driver_image()); }

void adapter_test(int driver, int mode) {
    if (driver < 0 || std::strcmp(getmodename(mode), ACCEPTED_MODE_NAME) != 0) refuse_adapter(REFUSAL_MESSAGE);
}
