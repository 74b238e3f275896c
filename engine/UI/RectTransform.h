#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/FrameActivity.h"
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

namespace Engine {

// Places a UI element inside its parent's rectangle, in reference units (see Canvas). The anchors are
// fractions of the parent's rectangle; the element's size is the anchors' span plus the size delta, and
// its pivot sits at the anchors' reference point plus the anchored position. The object's Transform
// scale (x, y) scales the element and its children about the pivot; its position and rotation are
// ignored. An object between two elements without a RectTransform passes its parent's rectangle on.
class RectTransform final : public Component {
public:
    // Where an element sits in its parent, all of its placement at once.
    struct Box {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        glm::vec2 position;
        glm::vec2 sizeDelta;
    };
    static constexpr Box FILL_PARENT{glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                                     glm::vec2(0.0f)};

    // Adds the object's RectTransform, placed at `box`.
    static RectTransform& Place(GameObject& object, const Box& box);
    // Keeps the element's point `anchor` `position` away from the same point of its parent (anchor (0, 1):
    // from the top left corner); its size stays.
    void Pin(glm::vec2 anchor, glm::vec2 position);

    glm::vec2 GetAnchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor) { FrameActivity::Assign(_anchorMin, anchor); }
    glm::vec2 GetAnchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor) { FrameActivity::Assign(_anchorMax, anchor); }
    // Fractions of the element's own rectangle.
    glm::vec2 GetPivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { FrameActivity::Assign(_pivot, pivot); }
    glm::vec2 GetSizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta) { FrameActivity::Assign(_sizeDelta, sizeDelta); }
    glm::vec2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { FrameActivity::Assign(_anchoredPosition, position); }

    // The element's rectangle in screen pixels (y up), through its parents up to its root canvas.
    // Throws std::logic_error outside every canvas or under a world-space canvas.
    Rect GetScreenRect() const { return ScreenRectOf(GetGameObject()); }
    // The same for any object: one without a RectTransform fills its parent's rectangle.
    static Rect ScreenRectOf(const GameObject& object);

private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _anchoredPosition{0.0f};
};

} // namespace Engine
