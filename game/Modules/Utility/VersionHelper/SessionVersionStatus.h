/*
 * Names the outcome of comparing the running version with the stored one, and pairs each value
 * with its text in a table. A value added to the enum also needs a row there and a larger array
 * size.
 */
#pragma once

#include "engine/Core/EnumNames.h"

#include <cstdint>

namespace Modules::Utility::VersionHelper {

// How this launch relates to the version stored by the last version check.
enum class SessionVersionStatus : int32_t {
    NotDetermined = 0,
    NoChange = 1,
    NewInstall = 2,
    Updated = 3,
};

} // namespace Modules::Utility::VersionHelper

template <>
struct Engine::EnumNames<Modules::Utility::VersionHelper::SessionVersionStatus> {
    using SessionVersionStatus = Modules::Utility::VersionHelper::SessionVersionStatus;
    static constexpr std::array<EnumName<SessionVersionStatus>, 4> names{{
        {"NotDetermined", SessionVersionStatus::NotDetermined},
        {"NoChange", SessionVersionStatus::NoChange},
        {"NewInstall", SessionVersionStatus::NewInstall},
        {"Updated", SessionVersionStatus::Updated},
    }};
};
