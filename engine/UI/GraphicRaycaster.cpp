#include "engine/UI/GraphicRaycaster.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/HierarchyPath.h"
#include "engine/UI/PendingDestroy.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// Later in depth-first order first; graphics on one object keep their component order reversed.
void SortTopMostFirst(std::vector<Graphic*>& hits) {
    if (hits.size() < 2)
        return;
    std::vector<std::pair<std::vector<size_t>, Graphic*>> keyed;
    keyed.reserve(hits.size());
    for (Graphic* graphic : hits)
        keyed.emplace_back(HierarchyPath(graphic->GetGameObject()), graphic);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        hits[hits.size() - 1 - i] = keyed[i].second;
}

} // namespace

std::vector<RaycastResult> GraphicRaycaster::Raycast(glm::vec2 screenPoint) const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled() ||
        canvas->GetRootCanvas().GetRenderMode() == RenderMode::WorldSpace ||
        IsDestroyPending(GetGameObject()))
        return {};
    // Every graphic rather than a walk of the canvas's tree, which asked each object on the way for its
    // components: the cheap flags turn most graphics away before their tree or layout is looked at. The index
    // lists components in creation order, which on one object is their component order.
    std::vector<Graphic*> hits;
    for (Graphic* graphic : Lifecycle::ComponentsOfType<Graphic>())
        if (graphic->IsRaycastTarget() && graphic->IsActiveAndEnabled() &&
            Canvas::CanvasOf(graphic->GetGameObject()) == canvas &&
            !IsDestroyPending(graphic->GetGameObject()) && graphic->GetScreenRect().Contains(screenPoint))
            hits.push_back(graphic);
    SortTopMostFirst(hits);
    const Canvas& sorting = canvas->GetSortingCanvas();
    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (Graphic* graphic : hits)
        results.push_back({Ref<Graphic>(graphic), sorting.GetSortingLayerId(), sorting.GetSortingOrder()});
    return results;
}

} // namespace Engine
