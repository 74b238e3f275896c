/*
 * Reads the list of pop-up screens from a JSON asset and, in the other direction, passes the item
 * names to the updater of the ScreenType enum.
 */
#include "Modules/UI/ScreenManager/ScreenData.h"

#include "Modules/FrameworkUtility/Utils/EnumUpdater.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Modules::UI::ScreenManager {
namespace {

using Engine::Json::Member;
using Modules::Utility::SceneHandler::SceneType;

SceneType ReadSceneFlags(const nlohmann::ordered_json& value) {
    // A single name or number goes through the same reader as a list entry.
    if (!value.is_array())
        return Engine::Json::ReadEnum<SceneType>(value);
    // Entries with bits 1 and 4 combine to 5; a repeated entry changes nothing, and an empty list
    // gives 0.
    int32_t bits = 0;
    for (const auto& flag : value)
        bits |= static_cast<int32_t>(Engine::Json::ReadEnum<SceneType>(flag));
    return static_cast<SceneType>(bits);
}

} // namespace

ScreenData ScreenData::Load() {
    const auto asset = Engine::Resources::LoadJson(ASSET_NAME);
    const auto& items = Member(asset, "Items");
    if (!items.is_array())
        throw std::runtime_error(std::string("The \"Items\" of ") + ASSET_NAME + " is not a list");
    ScreenData data;
    for (const auto& item : items)
        data.Items.push_back(
            {Member(item, "Name").get<std::string>(), ReadSceneFlags(Member(item, "PrewarmScenes"))});
    return data;
}

void ScreenData::Save() const {
    // Only names are collected, in item order; the prewarm flags are not written anywhere.
    std::vector<std::string> names;
    for (const ScreenDataItem& item : Items)
        names.push_back(item.Name);
    Modules::FrameworkUtility::Utils::EnumUpdater::Update<ScreenType>(ENUM_PATH, names);
}

} // namespace Modules::UI::ScreenManager
