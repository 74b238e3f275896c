#pragma once

#include "sdk/Firebase/FirebaseAnalytics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Analytics::Firebase {

// One event waiting for the service: its name and its parameters in the order they were given.
struct PendingEvent {
    std::string name;
    std::vector<Sdk::Firebase::Parameter> parameters;
    // Its line in the event inspector; not stored in the queue file.
    uint64_t journalId = 0;

    bool operator==(const PendingEvent& other) const {
        return name == other.name && parameters == other.parameters;
    }
};

} // namespace Modules::Analytics::Firebase
