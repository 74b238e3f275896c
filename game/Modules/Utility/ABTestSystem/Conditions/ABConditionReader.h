#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

namespace Modules::Utility::ABTestSystem::Conditions {

// Reads the elements of a test's Conditions. An element names its class in "$type" as
// "<full class name>, <code module>", such as
// "Modules.Utility.ABTestSystem.Conditions.LevelCondition, Waterbloom.Game".
class ABConditionReader {
public:
    // The code module every condition class belongs to: the game library (the CMake target `game`).
    static constexpr std::string_view MODULE_NAME = "Waterbloom.Game";
    static constexpr std::string_view TYPE_PROPERTY = "$type";

    // The class "$type" names, with its fields; a plain BaseABCondition without "$type". Throws
    // std::runtime_error naming an unknown class or a code module other than MODULE_NAME.
    static std::unique_ptr<BaseABCondition> Read(const nlohmann::ordered_json& element);
};

} // namespace Modules::Utility::ABTestSystem::Conditions
