#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

#include <glm/glm.hpp>

namespace GamePlay::Tutorial {

// A drawn hand whose fingertip rests on a screen point and taps it again and again: the hand lifts, comes
// down, and a ripple spreads from the fingertip at each press.
class TutorialHand final : public Engine::Component {
public:
    static constexpr float TAP_SECONDS = 1.1f;
    // Reference units the fingertip rises above the point between presses.
    static constexpr float LIFT = 44.0f;
    // Reference units the pressed fingertip (and the ripple's centre) rests below the point: the hand and
    // the ripple stay off the point itself, so the node they show stays in sight.
    static constexpr float TIP_BELOW_POINT = 56.0f;
    static_assert(LIFT < TIP_BELOW_POINT, "the lifted fingertip stays below the point");

    // Wired when the hand is built: the hand's root, the part that moves, and the ripple.
    Engine::Ref<Engine::RectTransform> root;
    Engine::Ref<Engine::RectTransform> body;
    Engine::Ref<Engine::Image> ripple;

    // Screen pixels, y up, as the camera projects a world point.
    void PointAt(glm::vec2 screenPoint);
    // Starts the tapping from its raised pose; it waits raised while the player leaves the game alone.
    void OnEnable() override;
    void Update() override;

private:
    void Pose(float phase);

    float _elapsed = 0.0f;
    bool _resting = false;
};

} // namespace GamePlay::Tutorial
