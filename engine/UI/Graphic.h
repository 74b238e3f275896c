#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/FrameActivity.h"
#include "engine/UI/Rect.h"

#include <glm/glm.hpp>

namespace Engine {

// The base of UI elements that draw. A raycast target is what the pointer can hit; one that is not lets
// the pointer through to whatever lies below.
class Graphic : public Component {
public:
    // Linear RGBA in [0, 1].
    glm::vec4 GetColor() const { return _color; }
    void SetColor(glm::vec4 color) { FrameActivity::Assign(_color, color); }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { _raycastTarget = raycastTarget; }
    // Its object's rectangle in screen pixels (see RectTransform::ScreenRectOf).
    Rect GetScreenRect() const;

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

} // namespace Engine
