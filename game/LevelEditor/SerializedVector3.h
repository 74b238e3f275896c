#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace LevelEditor {

// A position, or Euler angles in degrees, as a stage file holds it; Y is up.
struct SerializedVector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    static glm::vec3 ToVector3(const SerializedVector3& serializedVector3);
    static SerializedVector3 ToSerializedVector3(glm::vec3 vector3);

    static SerializedVector3 FromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const SerializedVector3&) const = default;
};

} // namespace LevelEditor
