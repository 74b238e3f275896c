#pragma once

#include "Modules/Audio/AudioManager/AudioType.h"
#include "Modules/UI/YarvButton/ButtonAnimations.h"
#include "Modules/Utility/Haptic/HapticType.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"

#include <functional>
#include <optional>
#include <utility>

namespace Modules::UI::YarvButton {

// The framework's button: an engine Button that plays a sound and a haptic effect before its click
// listeners, and state clips on the object's clip player for its normal, pressed and disabled looks.
// Being the object's Button, it takes the interactable flag and the listeners from the base; at most one
// Button may sit on an object.
class YarvButton final : public Engine::Button {
public:
    using AudioType = Audio::AudioManager::AudioType;
    using HapticType = Utility::Haptic::HapticType;

    AudioType GetAudioType() const { return _audioType; }
    void SetAudioType(AudioType audioType) { _audioType = audioType; }
    HapticType GetHapticType() const { return _hapticType; }
    void SetHapticType(HapticType hapticType) { _hapticType = hapticType; }
    bool IsAnimated() const { return _animated; }
    void SetAnimated(bool animated) { _animated = animated; }
    const ButtonAnimations& GetAnimations() const { return _animations; }
    // Clips given after the start are registered with the clip player at once.
    void SetAnimations(ButtonAnimations animations);

    // A change plays the normal or the disabled clip; before the start the value is only stored, as the
    // start plays the clip of the state.
    void SetInteractable(bool interactable) override;

    Engine::ListenerId AddListener(std::function<void()> action) {
        return OnClick().Subscribe(std::move(action));
    }
    // Calls receiver's handler on each click while the receiver exists: the button may outlive it.
    template <typename Receiver, typename Handler>
    Engine::ListenerId AddListener(Receiver* receiver, Handler handler) {
        return AddListener([target = Engine::Ref<Receiver>(receiver), handler] {
            if (Receiver* alive = target.Get())
                std::invoke(handler, *alive);
        });
    }
    bool RemoveListener(Engine::ListenerId id) { return OnClick().Unsubscribe(id); }
    void ClearListeners() { OnClick().Clear(); }

    // Throws std::logic_error when another Button sits on the object: each would handle every click.
    void Awake() override;
    void Start() override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

private:
    bool Accepts(const Engine::PointerEventData& eventData) const;
    void RegisterClips();
    void PlayClip(const std::optional<Engine::AnimationClip>& clip);

    AudioType _audioType = AudioType::Button;
    HapticType _hapticType = HapticType::Medium_Intensity;
    bool _animated = true;
    ButtonAnimations _animations;
    Engine::Ref<Engine::Animation> animation;
    bool _isPressed = false;
};

} // namespace Modules::UI::YarvButton
