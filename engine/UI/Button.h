#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/IPointerHandler.h"

namespace Engine {

// The standard clickable control: a primary-button click runs the click listeners while the button is
// interactable, active and enabled. Subclasses may override any pointer notification.
class Button : public Component, public IPointerHandler {
public:
    bool IsInteractable() const { return _interactable; }
    virtual void SetInteractable(bool interactable) { _interactable = interactable; }
    Event<>& OnClick() { return _onClick; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    bool _interactable = true;
    Event<> _onClick;
};

} // namespace Engine
