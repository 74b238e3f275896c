#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Modules::Utility::ABTestSystem {

// One variant of a test.
struct ABTestVariant {
    // Stored when drawn; authored equal to the variant's position, which GetABValue reads it as.
    int32_t VariantID = 0;
    // Relative draw weight.
    float Weight = 0.0f;
    // JSON text, parsed into the caller's type by ABHelper::GetABValue.
    std::string Value;
};

// One A/B test.
struct ABTestItem {
    // Forms the stored key and matches an ABTestType member name.
    std::string Name;
    // Percentage of players who take part, 0 to 100.
    float ParticipationRatio = 0.0f;
    std::vector<ABTestVariant> Variants;
    // All must pass for the player to enter the test.
    std::vector<std::unique_ptr<ABTestSystem::Conditions::BaseABCondition>> Conditions;

    // Every condition, in order and all of them; the worst result, Success when there are none.
    ABTestSystem::Conditions::ProcessResult ProcessConditions() const;
};

// The tests of the "ABTestData" resource, in the order they are processed and reported.
struct ABTestData {
    std::vector<ABTestItem> Items;

    // Members matched exactly, else ignoring case; absent ones read as their defaults, but every test
    // needs its Name. Conditions by their "$type" (Conditions::ABConditionReader). Throws std::runtime_error.
    static ABTestData FromJson(const nlohmann::ordered_json& json);
};

} // namespace Modules::Utility::ABTestSystem
