// Driver descriptions kept as files: <NAME>.DRV (or <name>.drv) in the
// directory the program gives initgraph, "" meaning the current directory.
#pragma once

#include <string>
#include <variant>

#include "driver_image.h"

// The file name a driver is looked for under, in that directory.
std::string driver_file_path(const std::string& directory, const std::string& file_name);

// Reads and checks the file of the named driver: its description, or
// GR_FILE_NOT_FOUND when there is none, GR_INVALID_DRIVER when it is
// unreadable, malformed, too large or describes another driver.
std::variant<driver_description, int> load_driver_file(const char* directory, const char* driver_name);
