#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Modules::Utility::LevelSystem {

// The framework's part of a level's game-specific content. Derived records write their own members first
// and these two after them.
struct CustomLevelPropertiesBase {
    // Move limit; the controller base copies it at its start step.
    int32_t Move = 0;
    // Time limit; not read by this game.
    int32_t Time = 0;

    // The object's Move and Time, as LevelJson reads them.
    static CustomLevelPropertiesBase FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const CustomLevelPropertiesBase&) const = default;

protected:
    void ReadBaseMembers(const nlohmann::ordered_json& json);
    // Appends Move and Time to an object.
    void WriteBaseMembers(nlohmann::ordered_json& json) const;
};

} // namespace Modules::Utility::LevelSystem
