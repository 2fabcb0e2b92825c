// Finds out which display adapter the machine has, by asking its BIOS and
// probing its ports as the cards allow.
#pragma once

// The driver number of the adapter (CGA, EGA, EGA64, EGAMONO, HERCMONO or
// VGA), or GR_NOT_DETECTED.
int detect_adapter();

// The name of the driver that serves a driver number ("EGAVGA", "HERC", ...).
const char* driver_name_for(int adapter);
