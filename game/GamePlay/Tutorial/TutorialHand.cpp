#include "GamePlay/Tutorial/TutorialHand.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"

#include <glm/glm.hpp>

#include <cmath>

namespace GamePlay::Tutorial {
namespace {

constexpr float PRESS_END = 0.3f;
constexpr float RELEASE_START = 0.5f;
constexpr float RELEASE_END = 0.85f;
constexpr float PRESSED_SCALE = 0.9f;
constexpr float RIPPLE_START_SIZE = 30.0f;
// Short of twice the fingertip's distance below the point.
constexpr float RIPPLE_END_SIZE = 2.0f * TutorialHand::TIP_BELOW_POINT - 12.0f;
constexpr float RIPPLE_ALPHA = 0.7f;

// 0 lifted, 1 pressed: down quickly, a short hold, up slowly.
float PressOf(float phase) {
    if (phase < PRESS_END)
        return glm::smoothstep(0.0f, PRESS_END, phase);
    if (phase < RELEASE_START)
        return 1.0f;
    return 1.0f - glm::smoothstep(RELEASE_START, RELEASE_END, phase);
}

} // namespace

void TutorialHand::PointAt(glm::vec2 screenPoint) {
    if (Engine::RectTransform* rect = root.Get())
        rect->SetAnchoredPosition(screenPoint / Engine::Canvas::ScaleFactor() -
                                  glm::vec2(0.0f, TIP_BELOW_POINT));
}

void TutorialHand::OnEnable() {
    _elapsed = 0.0f;
    _resting = false;
    Pose(0.0f);
}

// Real time, so a paused or slowed game still shows the hand moving. A player who has left the game alone
// sees it finish its tap and wait raised, so a still board draws nothing; the next input starts it again.
void TutorialHand::Update() {
    _resting = _resting && Engine::FrameActivity::IsResting();
    if (_resting)
        return;
    _elapsed += Engine::Time::UnscaledDeltaTime();
    if (_elapsed >= TAP_SECONDS) {
        _resting = Engine::FrameActivity::IsResting();
        _elapsed = _resting ? 0.0f : std::fmod(_elapsed, TAP_SECONDS);
    }
    Pose(_elapsed / TAP_SECONDS);
}

void TutorialHand::Pose(float phase) {
    const float press = PressOf(phase);
    if (Engine::RectTransform* moving = body.Get()) {
        moving->SetAnchoredPosition({0.0f, LIFT * (1.0f - press)});
        const float scale = std::lerp(1.0f, PRESSED_SCALE, press);
        moving->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    if (Engine::Image* ring = ripple.Get()) {
        // Spreads from the moment the fingertip lands until the next tap starts.
        const float spread = phase < PRESS_END ? 0.0f : (phase - PRESS_END) / (1.0f - PRESS_END);
        const float size = std::lerp(RIPPLE_START_SIZE, RIPPLE_END_SIZE, spread);
        auto* rect = ring->GetGameObject().GetComponent<Engine::RectTransform>();
        rect->SetSizeDelta(glm::vec2(size));
        ring->SetCornerRadius(size / 2.0f);
        glm::vec4 color = ring->GetColor();
        color.w = phase < PRESS_END ? 0.0f : RIPPLE_ALPHA * (1.0f - spread);
        ring->SetColor(color);
    }
}

} // namespace GamePlay::Tutorial
