#pragma once

#include "Modules/UI/ScreenManager/ScreenSortingFixer.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

#include <vector>

namespace Modules::UI::ScreenManager {

// On a screen's root object: the fixers lifted with the screen, in the order they are lifted.
class ScreenSortingHandler final : public Engine::Component {
public:
    // Authoring action: every fixer on an active object at or below this one, depth first.
    void CollectSortingFixers();

    std::vector<Engine::Ref<ScreenSortingFixer>> SortingFixers;
};

} // namespace Modules::UI::ScreenManager
