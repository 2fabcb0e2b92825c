// A whole run of the program on the emulated PC, as the program tests make
// one: an adapter, a clock, keys and the files in the current directory in.
#pragma once

#include <cstdint>
#include <vector>

#include "machine.h"
#include "session.h"

inline pc::SessionResult run(pc::AdapterKind adapter, std::int32_t time, std::vector<int> keys = {},
                             pc::Directory directory = {}) {
    return pc::run_session({adapter, time, std::move(keys), std::move(directory)});
}

// What happened in a run, in order.
inline std::vector<pc::SessionEvent::Kind> kinds(const pc::SessionResult& result) {
    std::vector<pc::SessionEvent::Kind> out;
    for (const auto& event : result.events) out.push_back(event.kind);
    return out;
}
