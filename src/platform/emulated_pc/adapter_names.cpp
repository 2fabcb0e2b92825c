/*
 * Finds an adapter kind by scanning a small fixed table for an exact, case-sensitive match, so
 * "VGA" or an empty name gives nothing, while "none" is a found name whose kind is
 * AdapterKind::none.
 */
#include "adapter_names.h"

#include <array>

namespace pc {
namespace {

struct AdapterName {
    std::string_view name;
    AdapterKind kind;
};

constexpr std::array<AdapterName, 8> ADAPTER_NAMES{{
    {"vga", AdapterKind::vga},
    {"plainvga", AdapterKind::plain_vga},
    {"ega", AdapterKind::ega},
    {"ega64", AdapterKind::ega64},
    {"egamono", AdapterKind::ega_mono},
    {"herc", AdapterKind::hercules},
    {"cga", AdapterKind::cga},
    {"none", AdapterKind::none},
}};

}  // namespace

std::optional<AdapterKind> adapter_named(std::string_view name) {
    for (const AdapterName& adapter : ADAPTER_NAMES)
        if (adapter.name == name) return adapter.kind;
    return std::nullopt;
}

}  // namespace pc
