/*
 * Looks names up in the model table, matching case exactly.
 */
#include "adapter_names.h"

namespace pc {

std::optional<AdapterKind> adapter_named(std::string_view name) {
    for (const AdapterModel& model : ADAPTER_MODELS)
        if (model.name == name) return model.kind;
    // Not reached for "none", which has its own row.
    return std::nullopt;
}

}  // namespace pc
