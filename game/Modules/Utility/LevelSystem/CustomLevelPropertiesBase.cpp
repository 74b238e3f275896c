/*
 * Reads and writes the Move and Time members shared by level property records. The public pair
 * handles a whole object, while the two member functions work on an object the caller supplies, so
 * a derived record can combine them with its own members.
 */
#include "Modules/Utility/LevelSystem/CustomLevelPropertiesBase.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

namespace Modules::Utility::LevelSystem {

CustomLevelPropertiesBase CustomLevelPropertiesBase::FromJson(const nlohmann::ordered_json& json) {
    LevelJson::RequireObject(json, "custom_level_properties");
    CustomLevelPropertiesBase properties;
    properties.ReadBaseMembers(json);
    return properties;
}

nlohmann::ordered_json CustomLevelPropertiesBase::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    WriteBaseMembers(json);
    return json;
}

void CustomLevelPropertiesBase::ReadBaseMembers(const nlohmann::ordered_json& json) {
    LevelJson::Read(json, "Move", Move);
    LevelJson::Read(json, "Time", Time);
}

// The JSON type is ordered, so the order of these assignments is the order in the written text.
void CustomLevelPropertiesBase::WriteBaseMembers(nlohmann::ordered_json& json) const {
    json["Move"] = Move;
    json["Time"] = Time;
}

} // namespace Modules::Utility::LevelSystem
