#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/IPointerHandler.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class GameObject;

// Sends the primary pointer's down, up and click to the top-most raycast target of every canvas with a
// raycaster, and enter / exit as the pointer moves. Top-most means drawn last: the higher sorting layer,
// then the higher sorting order, then the later place in the scene tree. One per scene; while one is
// active the engine's UI hit test answers from it.
class EventSystem final : public Component {
public:
    // The first enabled event system still enabled, in the order they were enabled; null when there is none.
    static EventSystem* Current();
    // Frame step 6: the current event system handles this frame's pointer.
    static void DispatchFrame();
    // The raycast targets under a point (pixels, y up) over every active raycaster, top-most first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Process();
    void UpdateHover(const PointerEventData& eventData);
    void Press(const PointerEventData& eventData);
    void Release(const PointerEventData& eventData);

    // Kept by OnEnable / OnDisable, so the frame step finds the current one without a scene search.
    static inline std::vector<Ref<EventSystem>> _enabled;
    Ref<GameObject> _pressed; // received the last down, until the up
    Ref<GameObject> _hovered;
    glm::vec2 _lastPosition{0.0f};
};

} // namespace Engine
