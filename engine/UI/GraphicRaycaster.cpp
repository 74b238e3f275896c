#include "engine/UI/GraphicRaycaster.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PendingDestroy.h"

namespace Engine {
namespace {

// Depth first, so later entries draw over earlier ones.
void CollectHits(const GameObject& object, const Canvas& canvas, glm::vec2 point,
                 std::vector<Graphic*>& hits) {
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
        return;
    if (&object != &canvas.GetGameObject() && object.GetComponent<Canvas>())
        return;
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget() &&
            graphic->GetScreenRect().Contains(point))
            hits.push_back(graphic);
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectHits(transform.GetChild(i).GetGameObject(), canvas, point, hits);
}

} // namespace

std::vector<RaycastResult> GraphicRaycaster::Raycast(glm::vec2 screenPoint) const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled() ||
        canvas->GetRootCanvas().GetRenderMode() == RenderMode::WorldSpace ||
        IsDestroyPending(GetGameObject()))
        return {};
    std::vector<Graphic*> hits;
    CollectHits(GetGameObject(), *canvas, screenPoint, hits);
    const Canvas& sorting = canvas->GetSortingCanvas();
    std::vector<RaycastResult> results;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        results.push_back({Ref<Graphic>(*it), sorting.GetSortingLayerId(), sorting.GetSortingOrder()});
    return results;
}

} // namespace Engine
