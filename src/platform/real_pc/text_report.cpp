// The real PC has a monitor: what the text says is seen in its pixels.
#include "text_report.h"

namespace pc {

void text_drawn(const DrawnText&) {}

void screen_cleared() {}

}  // namespace pc
