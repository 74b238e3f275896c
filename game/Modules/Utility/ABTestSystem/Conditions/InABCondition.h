#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

#include <string>
#include <utility>

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes when the player takes part in other tests: each comma-separated entry of ABNames is either a
// test name (any variant) or "name:variant" (that variant).
class InABCondition : public BaseABCondition {
public:
    explicit InABCondition(std::string abNames) : ABNames(std::move(abNames)) {}

    // Rejects at the first entry not satisfied; an empty entry never is. Throws std::runtime_error
    // "InABCondition contains invalid items" for an entry with more than one colon, and
    // std::invalid_argument for a variant that is no whole number.
    ProcessResult Process() const override;

    std::string ABNames;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
