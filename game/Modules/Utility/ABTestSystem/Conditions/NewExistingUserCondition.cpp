/*
 * Judges the session's version status: a new install is decided by ForNewUsers, an unchanged or
 * updated version by ForExistingUsers.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NewExistingUserCondition.h"

#include "Modules/Utility/VersionHelper/VersionHelper.h"

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult NewExistingUserCondition::Process() const {
    using VersionHelper::SessionVersionStatus;
    const SessionVersionStatus status = VersionHelper::VersionHelper::GetSessionVersionStatus();
    if (status == SessionVersionStatus::NewInstall)
        return PassOrReject(ForNewUsers);
    // Any status besides the three named here rejects, whatever the flags say.
    return PassOrReject(ForExistingUsers && (status == SessionVersionStatus::NoChange ||
                                             status == SessionVersionStatus::Updated));
}

} // namespace Modules::Utility::ABTestSystem::Conditions
