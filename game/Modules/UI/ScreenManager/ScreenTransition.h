#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Tween/TweenHandle.h"

#include <functional>

namespace Engine {
class CanvasGroup;
class GameObject;
class Transform;
} // namespace Engine

namespace Modules::UI::ScreenManager {

// How a pop-up screen comes and goes: it fades in while its card grows from ENTRANCE_SCALE, and leaves
// the reverse way. While it moves, a clear shield over the whole screen takes every press, so neither the
// screen nor anything under it reacts to a screen on its way in or out. Real time, so a paused game
// still sees its screens move.
class ScreenTransition final : public Engine::Component {
public:
    static constexpr float DURATION = 0.3f;
    static constexpr float ENTRANCE_SCALE = 0.85f;
    // A hold never keeps a screen out longer than this, so a condition that stays true cannot hide it.
    static constexpr float MAX_HOLD = 3.0f;

    // From fully out: waits while the entrance hold is true, then comes in. A screen on its way in or in
    // goes on as it is; one still leaving is first finished (FinishExit) by whoever shows it again.
    void PlayEntrance();
    // Goes out from wherever it stands, then runs onGone; at once when nothing of it shows. A call while
    // already leaving changes nothing: the first exit's onGone runs once.
    void PlayExit(std::function<void()> onGone);
    // A running exit ends at once and runs its onGone.
    void FinishExit();

    // Checked every frame before an entrance; null holds nothing.
    void SetEntranceHold(std::function<bool()> hold) { _hold = std::move(hold); }
    // When the card starts to come in, after any hold.
    Engine::Event<>& OnEntranceStarted() { return _onEntranceStarted; }

    // Fully in and standing still: the only state in which presses reach the screen.
    bool IsSettled() const { return _state == State::In; }
    bool IsLeaving() const { return _state == State::Leaving; }
    // 0 fully out, 1 fully in, eased.
    float GetShown() const { return _shown; }

    // Deactivated by other means, it stops where it is and drops its exit's onGone.
    void OnDisable() override;
    void Update() override;

    Engine::Ref<Engine::Transform> card;
    Engine::Ref<Engine::CanvasGroup> group;
    Engine::Ref<Engine::GameObject> shield;

private:
    enum class State { Out, Holding, Entering, In, Leaving };

    void StartEntrance();
    // Tweens the shown amount to target, eased, over the part of DURATION that distance takes.
    Engine::TweenHandle MoveTo(float target);
    void Show(float shown);
    void Enter(State state);

    State _state = State::Out;
    float _shown = 1.0f;
    float _held = 0.0f;
    std::function<bool()> _hold;
    std::function<void()> _onGone;
    Engine::TweenHandle _tween;
    Engine::Event<> _onEntranceStarted;
};

} // namespace Modules::UI::ScreenManager
