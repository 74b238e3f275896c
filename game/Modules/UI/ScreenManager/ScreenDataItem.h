#pragma once

#include "Modules/Utility/SceneHandler/SceneType.h"

#include <string>

namespace Modules::UI::ScreenManager {

// One screen of the data asset: its ScreenType member name (any case) and the scenes, as SceneType
// flag bits, whose load creates it in advance.
struct ScreenDataItem {
    std::string Name;
    Modules::Utility::SceneHandler::SceneType PrewarmScenes = Modules::Utility::SceneHandler::SceneType::None;

    bool operator==(const ScreenDataItem&) const = default;
};

} // namespace Modules::UI::ScreenManager
