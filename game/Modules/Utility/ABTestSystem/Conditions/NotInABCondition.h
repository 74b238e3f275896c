#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

#include <string>
#include <utility>

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes when the player takes part in none of the comma-separated tests of ABNames (a colon is part of
// a name here).
class NotInABCondition : public BaseABCondition {
public:
    explicit NotInABCondition(std::string abNames) : ABNames(std::move(abNames)) {}

    ProcessResult Process() const override;

    std::string ABNames;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
