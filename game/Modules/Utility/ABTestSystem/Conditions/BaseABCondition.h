#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/ProcessResult.h"

namespace Modules::Utility::ABTestSystem::Conditions {

// A rule a player must pass to enter an A/B test; the plain base always passes.
class BaseABCondition {
public:
    BaseABCondition() = default;
    // Not copyable: a copy through the base would lose the concrete condition.
    BaseABCondition(const BaseABCondition&) = delete;
    BaseABCondition& operator=(const BaseABCondition&) = delete;
    virtual ~BaseABCondition() = default;

    virtual ProcessResult Process() const;

    // Carried in the data; no condition reads it.
    bool CanBeProcessedLater = false;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
