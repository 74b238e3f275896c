/*
 * Converts a tunnel's colour queue between its JSON payload and the typed record, with each colour
 * going through the shared enum reader and writer.
 */
#include "LevelEditor/TunnelNodeData.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

namespace LevelEditor {

using Json = nlohmann::ordered_json;
using Modules::Utility::LevelSystem::LevelJson;

TunnelNodeData TunnelNodeData::FromJson(const Json& data) {
    TunnelNodeData tunnel;
    // Null leaves before the object check, with Colors unset rather than an empty list.
    if (data.is_null())
        return tunnel;
    LevelJson::RequireObject(data, "A tunnel's data");
    LevelJson::ReadList(data, "Colors", tunnel.Colors,
                        [](const Json& color) { return Engine::Json::ReadEnum<FlowerColor>(color); });
    return tunnel;
}

Json TunnelNodeData::ToJson() const {
    Json json = Json::object();
    json["Colors"] = LevelJson::WriteList(Colors, &LevelJson::WriteEnum<FlowerColor>);
    return json;
}

} // namespace LevelEditor
