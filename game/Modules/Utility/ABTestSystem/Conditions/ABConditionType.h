#pragma once

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// The kinds of condition the test data can name.
enum class ABConditionType : int32_t {
    Version = 0,
    Platform = 1,
    Level = 2,
    InAB = 3,
    NotInAB = 4,
    NewExistingUser = 5,
};

} // namespace Modules::Utility::ABTestSystem::Conditions
