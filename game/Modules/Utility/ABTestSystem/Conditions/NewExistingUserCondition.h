#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes for the kinds of player the test is for: new installs, or players who had the app before
// (same version or an update).
class NewExistingUserCondition : public BaseABCondition {
public:
    NewExistingUserCondition(bool forNewUsers, bool forExistingUsers)
        : ForNewUsers(forNewUsers), ForExistingUsers(forExistingUsers) {}

    ProcessResult Process() const override;

    bool ForNewUsers;
    bool ForExistingUsers;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
