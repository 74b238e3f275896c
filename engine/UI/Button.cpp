/*
 * Drops clicks that fail any of three checks before invoking the click event.
 */
#include "engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerEventData::PrimaryButton || !_interactable || !IsActiveAndEnabled())
        return;
    _onClick.Invoke();
}

} // namespace Engine
