/*
 * Converts one channel between an ordered pair of node ids and the stage file's JSON, writing Id1
 * before Id2 under the same keys that reading looks up.
 */
#include "LevelEditor/ConnectionData.h"

#include "Modules/Utility/LevelSystem/LevelJson.h"

namespace LevelEditor {

using Modules::Utility::LevelSystem::LevelJson;

ConnectionData ConnectionData::FromJson(const nlohmann::ordered_json& json) {
    LevelJson::RequireObject(json, "A connection");
    ConnectionData connection;
    LevelJson::Read(json, "Id1", connection.Id1);
    LevelJson::Read(json, "Id2", connection.Id2);
    return connection;
}

nlohmann::ordered_json ConnectionData::ToJson() const {
    return {{"Id1", Id1}, {"Id2", Id2}};
}

} // namespace LevelEditor
