#pragma once

#include "tools/collector/RuleBreak.h"

#include <nlohmann/json.hpp>

namespace Collector {

// The category service's Collector API v2 validation, as its documentation lists it: the default
// annotations every event carries and the fields of each category (user, session_end, progression, design,
// error, business, resource).
RuleBreaks InitRequestBreaks(const nlohmann::json& body);
RuleBreaks CategoryEventBreaks(const nlohmann::json& event);

} // namespace Collector
