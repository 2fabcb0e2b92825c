// Key names as a person writes them ("a", "Space", "F1", "Ctrl+C", "0x11b")
// and the key codes they stand for.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The key code of one name, nothing when it is not a key.
std::optional<int> key_code(std::string_view name);

// The key codes of a comma-separated list, nothing when any name is unknown.
std::optional<std::vector<int>> key_codes(std::string_view list);
