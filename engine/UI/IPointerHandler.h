#pragma once

#include <glm/glm.hpp>

namespace Engine {

// One pointer notification.
struct PointerEventData {
    static constexpr int PrimaryButton = 0;   // left mouse button or a touch
    static constexpr int SecondaryButton = 1; // right mouse button

    glm::vec2 position{0.0f}; // pixels, y up
    int button = PrimaryButton;
};

// Implemented by components that react to the pointer. The event system sends each notification to every
// active, enabled handler component on the first object at or above the top-most raycast target that has
// one. Every operation does nothing by default.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    // Sent to the object that received the down, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Sent after the up when the release is over the object that received the down.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

} // namespace Engine
