/*
 * Runs a screen's entrance and exit as a state machine: Out, Holding, Entering, In, Leaving and
 * Out again. State changes go through Enter, which also switches the press shield, and the shown
 * amount goes through Show, which keeps scale and alpha in step. A single tween handle drives both
 * directions.
 */
#include "Modules/UI/ScreenManager/ScreenTransition.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"

#include <glm/glm.hpp>

#include <cmath>
#include <utility>

namespace Modules::UI::ScreenManager {

void ScreenTransition::PlayEntrance() {
    if (_state != State::Out)
        return;
    Show(0.0f);
    _held = 0.0f;
    Enter(State::Holding);
    if (!_hold || !_hold())
        StartEntrance();
}

void ScreenTransition::PlayExit(std::function<void()> onGone) {
    if (_state == State::Leaving)
        return;
    // A running entrance has to stop first, or its completion would set In over Leaving.
    _tween.Kill();
    Enter(State::Leaving);
    _onGone = std::move(onGone);
    if (_shown <= 0.0f) {
        FinishExit();
        return;
    }
    _tween = MoveTo(0.0f).SetEase(Engine::Ease::InCubic).OnComplete([this] { FinishExit(); });
}

void ScreenTransition::FinishExit() {
    if (_state != State::Leaving)
        return;
    _tween.Kill();
    Show(0.0f);
    Enter(State::Out);
    // The callback is taken out of the member before it runs, so one that deactivates the screen,
    // and so reaches OnDisable, does not clear the function being executed.
    if (std::function<void()> onGone = std::exchange(_onGone, nullptr))
        onGone();
}

void ScreenTransition::OnDisable() {
    _tween.Kill();
    _onGone = nullptr;
    Enter(State::Out);
}

void ScreenTransition::Update() {
    if (_state != State::Holding)
        return;
    _held += Engine::Time::UnscaledDeltaTime();
    if (!_hold || !_hold() || _held >= MAX_HOLD)
        StartEntrance();
}

void ScreenTransition::StartEntrance() {
    Enter(State::Entering);
    _tween = MoveTo(1.0f).SetEase(Engine::Ease::OutCubic).OnComplete([this] { Enter(State::In); });
    _onEntranceStarted.Invoke();
}

// An exit begun at 0.4 shown lasts 0.3 * 0.4 = 0.12 seconds, not the full 0.3.
Engine::TweenHandle ScreenTransition::MoveTo(float target) {
    // The tween ends with this object, so its callbacks never reach a destroyed screen.
    return Engine::Tweens::Value(
               _shown, target, DURATION * std::abs(target - _shown), [this](float shown) { Show(shown); },
               GetGameObject().GetId())
        .SetUnscaled();
}

void ScreenTransition::Show(float shown) {
    _shown = shown;
    if (card)
        card->SetLocalScale(glm::mix(ENTRANCE_SCALE, 1.0f, shown));
    if (group)
        group->SetAlpha(shown);
}

void ScreenTransition::Enter(State state) {
    _state = state;
    if (shield)
        shield->SetActive(state != State::In);
}

} // namespace Modules::UI::ScreenManager
