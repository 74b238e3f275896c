/*
 * Gathers a screen's sorting fixers by walking its object tree depth first, a parent before its
 * children, and stores them for the sorting helper to lift later.
 */
#include "Modules/UI/ScreenManager/ScreenSortingHandler.h"

#include "engine/Core/GameObject.h"

namespace Modules::UI::ScreenManager {
namespace {

void CollectActive(const Engine::GameObject& object, std::vector<Engine::Ref<ScreenSortingFixer>>& fixers) {
    // An inactive object ends the walk for its whole subtree, so a fixer below it is left out even
    // when its own object is switched on.
    if (!object.IsActiveSelf())
        return;
    for (ScreenSortingFixer* fixer : object.GetComponents<ScreenSortingFixer>())
        fixers.emplace_back(fixer);
    const Engine::Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectActive(transform.GetChild(i).GetGameObject(), fixers);
}

} // namespace

void ScreenSortingHandler::CollectSortingFixers() {
    SortingFixers.clear();
    if (GetGameObject().IsActiveInHierarchy())
        CollectActive(GetGameObject(), SortingFixers);
}

} // namespace Modules::UI::ScreenManager
