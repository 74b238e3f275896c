/*
 * Converts a flower's colour and box flag between its node's JSON payload and typed fields.
 */
#include "LevelEditor/FlowerNodeData.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

namespace LevelEditor {

using Modules::Utility::LevelSystem::LevelJson;

FlowerNodeData FlowerNodeData::FromJson(const nlohmann::ordered_json& data) {
    FlowerNodeData flower;
    // Tested before RequireObject, so a node without a payload gets the defaults instead of being
    // held to the object rule.
    if (data.is_null())
        return flower;
    LevelJson::RequireObject(data, "A flower's data");
    LevelJson::Read(data, "Color", flower.Color);
    LevelJson::Read(data, "IsClosed", flower.IsClosed);
    return flower;
}

nlohmann::ordered_json FlowerNodeData::ToJson() const {
    return {{"Color", LevelJson::WriteEnum(Color)}, {"IsClosed", IsClosed}};
}

} // namespace LevelEditor
