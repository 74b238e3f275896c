#include "engine/UI/GraphicRaycaster.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PendingDestroy.h"

#include <algorithm>
#include <functional>
#include <span>

namespace Engine {
namespace {

// Orders graphics by the object they are on, and finds an object's among them.
struct GraphicsByObject {
    static const GameObject* ObjectOf(const Graphic* graphic) { return &graphic->GetGameObject(); }
    static const GameObject* ObjectOf(const GameObject* object) { return object; }
    template <typename A, typename B>
    bool operator()(const A* a, const B* b) const {
        return std::less<>()(ObjectOf(a), ObjectOf(b));
    }
};

// What the walk asks of each object, taken once per raycast from the indexes of canvases and graphics
// rather than from a cast of every component of every object it passes.
class CanvasParts {
public:
    CanvasParts() {
        for (const Canvas* canvas : Lifecycle::ComponentsOfType<Canvas>())
            _canvasObjects.push_back(&canvas->GetGameObject());
        for (Graphic* graphic : Lifecycle::ComponentsOfType<Graphic>())
            if (graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget())
                _targets.push_back(graphic);
        // Stable: an object's own graphics keep the order it holds them in.
        std::stable_sort(_targets.begin(), _targets.end(), GraphicsByObject());
    }

    bool HasCanvas(const GameObject& object) const {
        return std::find(_canvasObjects.begin(), _canvasObjects.end(), &object) != _canvasObjects.end();
    }

    // The object's active, enabled raycast targets.
    std::span<Graphic* const> TargetsOn(const GameObject& object) const {
        const auto [first, last] =
            std::equal_range(_targets.begin(), _targets.end(), &object, GraphicsByObject());
        return {first, last};
    }

private:
    std::vector<const GameObject*> _canvasObjects;
    std::vector<Graphic*> _targets;
};

// Depth first, so later entries draw over earlier ones.
void CollectHits(const GameObject& object, const Canvas& canvas, const CanvasParts& parts, glm::vec2 point,
                 std::vector<Graphic*>& hits) {
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
        return;
    if (&object != &canvas.GetGameObject() && parts.HasCanvas(object))
        return;
    for (Graphic* graphic : parts.TargetsOn(object))
        if (graphic->GetScreenRect().Contains(point))
            hits.push_back(graphic);
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectHits(transform.GetChild(i).GetGameObject(), canvas, parts, point, hits);
}

} // namespace

std::vector<RaycastResult> GraphicRaycaster::Raycast(glm::vec2 screenPoint) const {
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled() ||
        canvas->GetRootCanvas().GetRenderMode() == RenderMode::WorldSpace ||
        IsDestroyPending(GetGameObject()))
        return {};
    std::vector<Graphic*> hits;
    CollectHits(GetGameObject(), *canvas, CanvasParts(), screenPoint, hits);
    const Canvas& sorting = canvas->GetSortingCanvas();
    std::vector<RaycastResult> results;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        results.push_back({Ref<Graphic>(*it), sorting.GetSortingLayerId(), sorting.GetSortingOrder()});
    return results;
}

} // namespace Engine
