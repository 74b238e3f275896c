/*
 * Answers how a canvas relates to the screen and to the canvases above it. Parent lookups walk the
 * Transform chain on each call and store nothing, so moving a canvas in the tree takes effect at
 * the next question. The root and sorting lookups both climb through GetParentCanvas, one canvas
 * at a time.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Screen.h"
#include "engine/UI/SortingLayer.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

float Canvas::ScaleFactor() {
    // A 1080x2400 screen gives min(1, 1.25) = 1, so GetReferenceRect returns 1080x2400 units: the
    // full width and spare height.
    return std::min(static_cast<float>(Screen::Width()) / ReferenceWidth,
                    static_cast<float>(Screen::Height()) / ReferenceHeight);
}

Canvas* Canvas::CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        if (auto* canvas = t->GetGameObject().GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

void Canvas::SetSortingLayerId(int id) {
    SortingLayer::RequireValid(id);
    _sortingLayerId = id;
}

std::string Canvas::GetSortingLayerName() const {
    return SortingLayer::IdToName(_sortingLayerId);
}

void Canvas::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayer::NameToId(name);
    // Checked before the assignment, so an unknown name leaves the layer as it was.
    if (id < 0)
        throw std::invalid_argument("no sorting layer is named '" + std::string(name) + "'");
    _sortingLayerId = id;
}

Canvas* Canvas::GetParentCanvas() const {
    // Starts at the parent, because CanvasOf looks at the given object first and would find this
    // canvas itself.
    const Transform* parent = GetTransform().GetParent();
    return parent ? CanvasOf(parent->GetGameObject()) : nullptr;
}

const Canvas& Canvas::GetRootCanvas() const {
    const Canvas* parent = GetParentCanvas();
    return parent ? parent->GetRootCanvas() : *this;
}

const Canvas& Canvas::GetSortingCanvas() const {
    const Canvas* parent = GetParentCanvas();
    // The climb stops at the first canvas that overrides: if C lies under B, which overrides, and
    // B under root A, C sorts as B.
    return parent && !_overrideSorting ? parent->GetSortingCanvas() : *this;
}

Rect Canvas::GetReferenceRect() const {
    if (_renderMode == RenderMode::WorldSpace)
        throw std::logic_error("the world-space canvas on '" + GetGameObject().GetName() +
                               "' has no screen layout");
    const float scale = ScaleFactor();
    return {glm::vec2(0.0f), glm::vec2(static_cast<float>(Screen::Width()) / scale,
                                       static_cast<float>(Screen::Height()) / scale)};
}

} // namespace Engine
