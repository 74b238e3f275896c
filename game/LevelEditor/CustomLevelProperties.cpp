/*
 * Reads and writes a stage's nodes, connections and draw counts as one JSON object, passing each
 * node and connection to its own type's converter and leaving the remaining members to the base.
 */
#include "LevelEditor/CustomLevelProperties.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <functional>

namespace LevelEditor {

using Json = nlohmann::ordered_json;
using Modules::Utility::LevelSystem::LevelJson;

CustomLevelProperties CustomLevelProperties::FromJson(const Json& json) {
    LevelJson::RequireObject(json, "custom_level_properties");
    CustomLevelProperties properties;
    LevelJson::ReadList(json, "Nodes", properties.Nodes, &NodeData::FromJson);
    LevelJson::ReadList(json, "Connections", properties.Connections, &ConnectionData::FromJson);
    LevelJson::ReadList(json, "RandomFlowerColorData", properties.RandomFlowerColorData,
                        [](const Json& count) { return LevelJson::ToInt32(count, "RandomFlowerColorData"); });
    properties.ReadBaseMembers(json);
    return properties;
}

Json CustomLevelProperties::ToJson() const {
    // An ordered object keeps its keys in the order they are inserted, so moving a line below
    // would also move that key in the written file.
    Json json = Json::object();
    json["Nodes"] = LevelJson::WriteList(Nodes, &NodeData::ToJson);
    json["Connections"] = LevelJson::WriteList(Connections, &ConnectionData::ToJson);
    json["RandomFlowerColorData"] = LevelJson::WriteList(RandomFlowerColorData, std::identity{});
    WriteBaseMembers(json);
    return json;
}

} // namespace LevelEditor
