#pragma once

namespace Sdk::Firebase {

// What the dependency check found; only Available lets the services run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

// The member's name, as "UnavailableMissing".
const char* ToString(DependencyStatus status);

} // namespace Sdk::Firebase
