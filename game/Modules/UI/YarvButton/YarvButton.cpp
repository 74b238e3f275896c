/*
 * Turns pointer events into looks, sound, haptics and click notifications. Press and release only
 * switch clips; the click handler alone calls the listeners. Start finds or adds the clip player
 * and registers the clips, and until then PlayClip does nothing, so the setters may be used on a
 * button that has not started.
 */
#include "Modules/UI/YarvButton/YarvButton.h"

#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Utility/Haptic/HapticManager.h"
#include "engine/Core/GameObject.h"

#include <stdexcept>

namespace Modules::UI::YarvButton {

void YarvButton::SetAnimations(ButtonAnimations animations) {
    _animations = std::move(animations);
    if (animation)
        RegisterClips();
}

void YarvButton::SetInteractable(bool interactable) {
    // Compared before the base stores the new value; afterwards the two would match and no clip
    // would play.
    if (interactable != IsInteractable())
        PlayClip(interactable ? _animations.Normal_Animation : _animations.Disabled_Animation);
    Button::SetInteractable(interactable);
}

void YarvButton::Awake() {
    Button::Awake();
    // The count includes this button, itself an Engine::Button, so 1 is the normal result.
    if (GetGameObject().GetComponents<Engine::Button>().size() > 1)
        throw std::logic_error("'" + GetGameObject().GetName() +
                               "' has more than one button; each would handle every click");
}

void YarvButton::Start() {
    Button::Start();
    animation = GetGameObject().GetComponent<Engine::Animation>();
    if (!animation)
        animation = &GetGameObject().AddComponent<Engine::Animation>();
    RegisterClips();
    PlayClip(IsInteractable() ? _animations.Normal_Animation : _animations.Disabled_Animation);
}

void YarvButton::OnPointerDown(const Engine::PointerEventData& eventData) {
    if (!Accepts(eventData))
        return;
    if (animation)
        animation->Stop();
    PlayClip(_animations.Pressed_Animation);
    _isPressed = true;
}

// Whatever the button or state, so a press always ends in the normal look.
void YarvButton::OnPointerUp(const Engine::PointerEventData&) {
    // A release that follows no accepted press, such as one on a disabled button, leaves the look
    // alone.
    if (!_isPressed)
        return;
    PlayClip(_animations.Normal_Animation);
    _isPressed = false;
}

void YarvButton::OnPointerClick(const Engine::PointerEventData& eventData) {
    if (!Accepts(eventData))
        return;
    // Feedback comes before the listeners, which may close the screen this button sits on; no
    // member is touched after Invoke.
    Audio::AudioManager::AudioManager::PlayAudio(_audioType, false);
    Utility::Haptic::HapticManager::Play(_hapticType);
    OnClick().Invoke();
}

bool YarvButton::Accepts(const Engine::PointerEventData& eventData) const {
    // Tested again at the click, so a button disabled between press and release notifies nobody.
    return eventData.button == Engine::PointerEventData::PrimaryButton && IsActiveAndEnabled() &&
           IsInteractable();
}

// Needs the clip player: SetAnimations checks for it and Start assigns it before calling.
void YarvButton::RegisterClips() {
    for (const auto* clip :
         {&_animations.Normal_Animation, &_animations.Pressed_Animation, &_animations.Disabled_Animation})
        if (*clip)
            animation->AddClip(**clip, (*clip)->GetName());
}

// Clips are played by their own names, each replacing the one playing.
void YarvButton::PlayClip(const std::optional<Engine::AnimationClip>& clip) {
    if (_animated && clip && animation)
        animation->Play(clip->GetName());
}

} // namespace Modules::UI::YarvButton
