#pragma once

#include <cstdint>

namespace Modules::Utility::ABTestSystem::Conditions {

// What a condition says about entering its test. Ordered: the worst of several results is the largest.
enum class ProcessResult : int32_t {
    Success = 0,
    // Undecided for now: the test is tried again at the next launch.
    Later = 1,
    Reject = 2,
};

constexpr ProcessResult PassOrReject(bool passes) {
    return passes ? ProcessResult::Success : ProcessResult::Reject;
}

} // namespace Modules::Utility::ABTestSystem::Conditions
