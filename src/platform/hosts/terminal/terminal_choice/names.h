// Matching what terminals call themselves: TERM values and the names they
// answer with.
#pragma once

#include <array>
#include <string_view>

namespace host {

constexpr bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

template <std::size_t N>
constexpr bool named_one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    for (const std::string_view known : names)
        if (name.starts_with(known)) return true;
    return false;
}

}  // namespace host
