/*
 * Turns an adapter's name into its kind through a small constant table.
 */
#include "adapter_names.h"

#include <array>

namespace browser {
namespace {

struct AdapterName {
    std::string_view name;
    pc::AdapterKind kind;
};

constexpr std::array<AdapterName, 7> ADAPTER_NAMES{{
    {"vga", pc::AdapterKind::vga},
    {"ega", pc::AdapterKind::ega},
    {"ega64", pc::AdapterKind::ega64},
    {"egamono", pc::AdapterKind::ega_mono},
    {"herc", pc::AdapterKind::hercules},
    {"cga", pc::AdapterKind::cga},
    {"none", pc::AdapterKind::none},
}};

}  // namespace

// The match is exact, case included, so "VGA" gives nothing. The plain_vga kind has no row and
// cannot be reached by name.
std::optional<pc::AdapterKind> adapter_named(std::string_view name) {
    for (const AdapterName& adapter : ADAPTER_NAMES)
        if (adapter.name == name) return adapter.kind;
    return std::nullopt;
}

}  // namespace browser
