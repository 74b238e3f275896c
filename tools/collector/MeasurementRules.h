#pragma once

#include "tools/collector/RuleBreak.h"

#include <nlohmann/json.hpp>

#include <cstddef>

namespace Collector {

// The queued service's Measurement Protocol for app streams, as its documentation lists it.
constexpr std::size_t MAX_EVENTS_PER_REQUEST = 25;

// Faults of the request as a whole (app_instance_id, user_id, the events list), for which the service
// drops every event of it.
RuleBreaks MeasurementRequestBreaks(const nlohmann::json& body);
// Faults of one event (its name, its parameters), for which the service drops that event.
RuleBreaks MeasurementEventBreaks(const nlohmann::json& event);

} // namespace Collector
