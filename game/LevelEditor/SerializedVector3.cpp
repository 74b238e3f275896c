/*
 * Converts a stored vector to and from glm's type and JSON, copying the components unchanged in
 * the glm direction.
 */
#include "LevelEditor/SerializedVector3.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

namespace LevelEditor {

using Modules::Utility::LevelSystem::LevelJson;

glm::vec3 SerializedVector3::ToVector3(const SerializedVector3& serializedVector3) {
    return {serializedVector3.X, serializedVector3.Y, serializedVector3.Z};
}

SerializedVector3 SerializedVector3::ToSerializedVector3(glm::vec3 vector3) {
    return {vector3.x, vector3.y, vector3.z};
}

SerializedVector3 SerializedVector3::FromJson(const nlohmann::ordered_json& json) {
    // Anything but an object is refused before a component is read.
    LevelJson::RequireObject(json, "A vector");
    SerializedVector3 vector;
    LevelJson::Read(json, "X", vector.X);
    LevelJson::Read(json, "Y", vector.Y);
    LevelJson::Read(json, "Z", vector.Z);
    return vector;
}

nlohmann::ordered_json SerializedVector3::ToJson() const {
    // nlohmann makes an object of a list whose items are all pairs starting with a string, and
    // ordered_json keeps X, Y, Z in that order.
    return {
        {"X", LevelJson::WriteFloat(X)}, {"Y", LevelJson::WriteFloat(Y)}, {"Z", LevelJson::WriteFloat(Z)}};
}

} // namespace LevelEditor
