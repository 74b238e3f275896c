#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"

#include <stdexcept>

namespace Engine {
namespace {

// An element's own space (origin at its pivot) mapped to screen pixels: screen = origin + scale * local.
struct Placement {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + scale * local; }
};

// An element's space and its rectangle in that space.
struct Layout {
    Placement placement;
    Rect rect;
};

Layout RootCanvasLayout(const Canvas& canvas) {
    return {{glm::vec2(0.0f), glm::vec2(Canvas::ScaleFactor())}, canvas.GetReferenceRect()};
}

Layout PlaceInParent(const RectTransform& element, const Layout& parent) {
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 anchorMin = parent.rect.min + parentSize * element.GetAnchorMin();
    const glm::vec2 anchorMax = parent.rect.min + parentSize * element.GetAnchorMax();
    const glm::vec2 size = anchorMax - anchorMin + element.GetSizeDelta();
    const glm::vec2 pivot = element.GetPivot();
    const glm::vec2 pivotInParent = glm::mix(anchorMin, anchorMax, pivot) + element.GetAnchoredPosition();
    const glm::vec2 scale(element.GetTransform().GetLocalScale());
    const Placement placement{parent.placement.ToScreen(pivotInParent), parent.placement.scale * scale};
    return {placement, {-pivot * size, (glm::vec2(1.0f) - pivot) * size}};
}

// One walk up to the root canvas, which also finds that there is one: `element` names the object asked
// about when there is none.
Layout LayoutOf(const GameObject& object, const GameObject& element) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return RootCanvasLayout(*canvas);
    const Transform* parent = object.GetTransform().GetParent();
    if (!parent)
        throw std::logic_error("'" + element.GetName() + "' is not under a canvas");
    const Layout outer = LayoutOf(parent->GetGameObject(), element);
    const RectTransform* placed = object.GetComponent<RectTransform>();
    return placed ? PlaceInParent(*placed, outer) : outer;
}

} // namespace

RectTransform& RectTransform::Place(GameObject& object, const Box& box) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(box.anchorMin);
    rect.SetAnchorMax(box.anchorMax);
    rect.SetPivot(box.pivot);
    rect.SetAnchoredPosition(box.position);
    rect.SetSizeDelta(box.sizeDelta);
    return rect;
}

void RectTransform::Pin(glm::vec2 anchor, glm::vec2 position) {
    SetAnchorMin(anchor);
    SetAnchorMax(anchor);
    SetPivot(anchor);
    SetAnchoredPosition(position);
}

Rect RectTransform::ScreenRectOf(const GameObject& object) {
    const Layout layout = LayoutOf(object, object);
    // A negative scale or size turns the corners over; the rectangle keeps min below max.
    const glm::vec2 a = layout.placement.ToScreen(layout.rect.min);
    const glm::vec2 b = layout.placement.ToScreen(layout.rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

} // namespace Engine
