#pragma once

#include "engine/Core/Component.h"

namespace Modules::UI::ScreenManager {

// Marks a renderer or nested canvas of a screen that is lifted together with the screen.
class ScreenSortingFixer final : public Engine::Component {
public:
    // This object's drawing order relative to its screen.
    int SortingOffset = 0;
};

} // namespace Modules::UI::ScreenManager
