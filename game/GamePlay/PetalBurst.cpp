/*
 * Plays a short burst of coloured petals from one point. Make creates the petals hidden under a
 * holder, and Play runs a tween that passes the burst's age to Pose. Pose works out position,
 * colour and visibility from the age and the petal's index alone, so nothing builds up between
 * frames and a replay starts clean.
 */
#include "GamePlay/PetalBurst.h"

#include "Modules/UI/ScreenManager/ScreenLayout.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace GamePlay {
namespace {

using Modules::UI::ScreenManager::ScreenLayout;

// Reference units and seconds.
constexpr glm::vec2 PETAL_SIZE{30.0f, 46.0f};
// Start speeds in units per second, before LIFT is added.
constexpr float SLOWEST = 650.0f;
constexpr float FASTEST = 1250.0f;
// Petals lean upwards, so the burst opens like a flower before it falls.
constexpr float LIFT = 450.0f;
constexpr float GRAVITY = 1900.0f;
// The share of its life after which a petal starts to fade.
constexpr float FADE_FROM = 0.55f;
constexpr std::array<glm::vec4, 5> PETAL_COLORS{{
    {1.0f, 0.55f, 0.7f, 1.0f},
    {1.0f, 0.85f, 0.3f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.5f, 0.35f, 1.0f},
    {0.75f, 0.55f, 1.0f, 1.0f},
}};

// Spread by the golden angle, so neighbours in the list fly far apart and no direction is left empty.
glm::vec2 StartVelocity(int petal) {
    // The golden angle is about 2.4 radians, or 137.5 degrees.
    const float turn = static_cast<float>(petal) * std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    // The fractional part of petal times 0.618 spreads the speeds: petal 0 gets share 0 and speed
    // 650, petal 1 gets 0.618 and about 1021, petal 2 gets 0.236 and about 792.
    const float share = std::fmod(static_cast<float>(petal) * (std::numbers::phi_v<float> - 1.0f), 1.0f);
    return glm::vec2(std::cos(turn), std::sin(turn)) * glm::mix(SLOWEST, FASTEST, share) +
           glm::vec2(0.0f, LIFT);
}

} // namespace

PetalBurst& PetalBurst::Make(Engine::GameObject& parent, glm::vec2 position) {
    Engine::GameObject& object =
        ScreenLayout::AddElement("PetalBurst", parent, ScreenLayout::Centred(position, glm::vec2(0.0f)));
    auto& burst = object.AddComponent<PetalBurst>();
    for (int petal = 0; petal < PETAL_COUNT; ++petal) {
        // Alternately upright and lying, since elements do not turn.
        const glm::vec2 size = petal % 2 == 0 ? PETAL_SIZE : glm::vec2(PETAL_SIZE.y, PETAL_SIZE.x);
        auto& image = ScreenLayout::AddImage(
            "Petal" + std::to_string(petal), object, ScreenLayout::Centred(glm::vec2(0.0f), size),
            PETAL_COLORS[static_cast<size_t>(petal) % PETAL_COLORS.size()], PETAL_SIZE.x / 2.0f);
        // Petals are decoration and must not catch touches meant for what lies beneath them.
        image.SetRaycastTarget(false);
        image.GetGameObject().SetActive(false);
        burst.petals.emplace_back(&image);
    }
    return burst;
}

void PetalBurst::Play() {
    // Ends a burst still running, so two tweens never move the same petals.
    _tween.Kill();
    // Puts the petals at the centre at once, without waiting for the tween's first step.
    Pose(0.0f);
    // Range and duration are both LIFETIME and the ease is linear, so the value is the age in
    // seconds. Unscaled time keeps the burst moving while game time is paused, and the closing
    // Pose hides the petals.
    _tween = Engine::Tweens::Value(
                 0.0f, LIFETIME, LIFETIME, [this](float age) { Pose(age); }, GetId())
                 .SetEase(Engine::Ease::Linear)
                 .SetUnscaled()
                 .OnComplete([this] { Pose(LIFETIME); });
}

void PetalBurst::Pose(float age) {
    const bool flying = age < LIFETIME;
    const float life = age / LIFETIME;
    // Fully opaque up to 0.55 of the life, half faded at 0.775, gone at 1.
    const float alpha = 1.0f - glm::smoothstep(FADE_FROM, 1.0f, life);
    for (size_t index = 0; index < petals.size(); ++index) {
        Engine::Image* petal = petals[index].Get();
        // A missing petal is skipped without shifting the others, whose path and colour depend on
        // their index.
        if (!petal)
            continue;
        petal->GetGameObject().SetActive(flying);
        const glm::vec2 velocity = StartVelocity(static_cast<int>(index));
        // Thrown motion with gravity: petal 0 starts at (650, 450), so after 0.2 s it is at 130
        // across and 90 - 38 = 52 up.
        petal->GetGameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            velocity * age - glm::vec2(0.0f, 0.5f * GRAVITY * age * age));
        glm::vec4 color = PETAL_COLORS[index % PETAL_COLORS.size()];
        color.w = alpha;
        petal->SetColor(color);
    }
}

} // namespace GamePlay
