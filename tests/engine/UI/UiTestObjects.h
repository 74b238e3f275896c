#pragma once

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/IPointerHandler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <string>
#include <vector>

namespace Engine::UiTest {

// A canvas that receives the pointer: a root one covering the screen, or one nested under parent.
inline Canvas& MakeCanvas(std::string name, int sortingLayerId = 0, int sortingOrder = 0,
                          Transform* parent = nullptr) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingLayerId(sortingLayerId);
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
    return canvas;
}

// An element covering `area` of its parent, given in the parent's reference units from its lower-left corner.
inline RectTransform& MakeElement(std::string name, Transform& parent, Rect area) {
    RectTransform& rect = GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
    rect.SetAnchorMin(glm::vec2(0.0f));
    rect.SetAnchorMax(glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetAnchoredPosition(area.min);
    rect.SetSizeDelta(area.Size());
    return rect;
}

inline Image& MakeImage(std::string name, Transform& parent, Rect area) {
    return MakeElement(std::move(name), parent, area).GetGameObject().AddComponent<Image>();
}

inline glm::vec2 Center(Rect rect) {
    return (rect.min + rect.max) * 0.5f;
}

// Writes "<object>.<notification>" for every pointer notification into a shared list.
class RecordingHandler : public Component, public IPointerHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& calls) : _calls(&calls) {}

    void OnPointerDown(const PointerEventData&) override { Record("Down"); }
    void OnPointerUp(const PointerEventData&) override { Record("Up"); }
    void OnPointerClick(const PointerEventData&) override { Record("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Record("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Record("Exit"); }

protected:
    void Record(const char* notification) {
        _calls->push_back(GetGameObject().GetName() + "." + notification);
    }

private:
    std::vector<std::string>* _calls;
};

} // namespace Engine::UiTest
