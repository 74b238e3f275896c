/*
 * Turns a stage node into JSON and back, member by member. The vector helpers map an empty
 * optional to null and null to an empty optional, while the payload passes through unparsed.
 */
#include "LevelEditor/NodeData.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

#include <string_view>

namespace LevelEditor {
namespace {

using Json = nlohmann::ordered_json;
using Modules::Utility::LevelSystem::LevelJson;

// Null reads as none, like an absent member.
void ReadVector(const Json& object, std::string_view name, std::optional<SerializedVector3>& field) {
    // An absent member leaves the field as it was, and null clears it; on the fresh node FromJson
    // fills, both end as none.
    const Json* value = Engine::Json::FindMember(object, name);
    if (!value)
        return;
    if (value->is_null())
        field.reset();
    else
        field = SerializedVector3::FromJson(*value);
}

Json WriteVector(const std::optional<SerializedVector3>& vector) {
    return vector ? vector->ToJson() : Json(nullptr);
}

} // namespace

NodeData NodeData::FromJson(const Json& json) {
    LevelJson::RequireObject(json, "A node");
    NodeData node;
    LevelJson::Read(json, "Type", node.Type);
    LevelJson::Read(json, "Id", node.Id);
    ReadVector(json, "Position", node.Position);
    ReadVector(json, "Rotation", node.Rotation);
    LevelJson::ReadObjectOrNull(json, "Data", node.Data);
    return node;
}

Json NodeData::ToJson() const {
    // ordered_json keeps members in the order they are added, so the assignments below fix the
    // order in the file.
    Json json = Json::object();
    json["Type"] = LevelJson::WriteEnum(Type);
    json["Id"] = Id;
    json["Position"] = WriteVector(Position);
    json["Rotation"] = WriteVector(Rotation);
    json["Data"] = Data;
    return json;
}

} // namespace LevelEditor
