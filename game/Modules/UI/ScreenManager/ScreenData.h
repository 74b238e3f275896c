#pragma once

#include "Modules/UI/ScreenManager/ScreenDataItem.h"

#include <vector>

namespace Modules::UI::ScreenManager {

// The data asset that lists the pop-up screens; ScreenType is generated from it.
class ScreenData {
public:
    static constexpr const char* ASSET_NAME = "ScreenData";
    static constexpr const char* ENUM_PATH = "Modules/UI/ScreenManager/ScreenType";

    // PrewarmScenes is a SceneType name, a number of flag bits, or a list of either whose bits combine.
    // Throws std::runtime_error when the asset is missing or an item lacks a member or names no scene.
    static ScreenData Load();

    // Authoring action: rewrites ScreenType in the project folder with the item names in order.
    void Save() const;

    std::vector<ScreenDataItem> Items;
};

} // namespace Modules::UI::ScreenManager
