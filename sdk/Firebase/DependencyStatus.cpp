/*
 * Maps each dependency status to a string literal, which callers need not free; FirebaseApp puts
 * this text in its check_dependencies record.
 */
#include "sdk/Firebase/DependencyStatus.h"

namespace Sdk::Firebase {

const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast 8; leaving out a default
    // case lets compilers warn when a new enumerator is unhandled.
    return "Unknown";
}

} // namespace Sdk::Firebase
