#include "GamePlay/TrayPressure.h"

#include "GamePlay/Basket.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "Modules/Utility/GameEventHub/GameEventHandler.h"
#include "Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace GamePlay {
namespace {

using Modules::Utility::GameEventHub::GameEventHandler;
using Modules::Utility::GameEventHub::GameEventHubHelper;
using Modules::Utility::GameEventHub::GameEventType;

static_assert(TrayPressure::SHAKE_SECONDS < LevelEditor::GameController::FAIL_DELAY,
              "the shake ends before the fail screen covers the tray");

// Pressure levels per second, so a warning swells and calms over a fraction of a second.
constexpr float PRESSURE_RATE = 4.0f;
// Per pressure level: the growth of an empty slot at the top of its pulse, how far it brightens
// then, and how far the shelf turns towards the warning colour.
constexpr float PULSE_GROWTH = 0.07f;
constexpr float PULSE_BRIGHTENING = 0.22f;
constexpr float SHELF_TINT = 0.3f;
constexpr float GENTLE_HERTZ = 1.2f;
constexpr float STRONG_HERTZ = 2.4f;
// World units either side at the start, dying away over the shake.
constexpr float SHAKE_DISTANCE = 0.16f;
constexpr float SHAKE_HERTZ = 7.0f;

// Linear RGBA.
constexpr glm::vec4 PULSE_COLOR{1.0f, 0.96f, 0.86f, 1.0f};
constexpr glm::vec4 WARNING_COLOR{0.95f, 0.42f, 0.3f, 1.0f};

GameEventHandler LevelFailHandler(TrayPressure& tray) {
    return GameEventHandler::Member<&TrayPressure::OnLevelFailDistribute>(tray);
}

} // namespace

void TrayPressure::Awake() {
    GameEventHubHelper::Register(GameEventType::LevelFail, std::nullopt, LevelFailHandler(*this));
}

void TrayPressure::OnDestroy() {
    GameEventHubHelper::Unregister(GameEventType::LevelFail, std::nullopt, LevelFailHandler(*this));
}

void TrayPressure::Start() {
    for (const Slot& slot : slots)
        _lookColors.push_back(slot.look ? slot.look->GetMaterial().GetColor() : glm::vec4(1.0f));
    if (shelf)
        _shelfColor = shelf->GetMaterial().GetColor();
}

void TrayPressure::Update() {
    if (IsShaking())
        Shake();
    const float target = TargetPressure();
    // Calm: the looks were put at rest when the pressure reached 0.
    if (target == 0.0f && _pressure == 0.0f)
        return;
    const float step = PRESSURE_RATE * Engine::Time::DeltaTime();
    _pressure = target > _pressure ? std::min(target, _pressure + step) : std::max(target, _pressure - step);
    const float strength = std::clamp(_pressure - 1.0f, 0.0f, 1.0f);
    const float hertz = GENTLE_HERTZ + (STRONG_HERTZ - GENTLE_HERTZ) * strength;
    // A player who has left the game alone sees the beat end and the warning tint stay, so a still board
    // draws nothing; the next input starts the beat again.
    const bool rest = Engine::FrameActivity::IsResting() && _pressure == target;
    if (rest && _phase == 0.0f)
        return;
    const float next = _phase + glm::two_pi<float>() * hertz * Engine::Time::DeltaTime();
    _phase = next < glm::two_pi<float>() ? next : rest ? 0.0f : std::fmod(next, glm::two_pi<float>());
    Pulse();
    Tint();
}

float TrayPressure::TargetPressure() const {
    const auto filled = std::count_if(slots.begin(), slots.end(),
                                      [](const Slot& slot) { return slot.slot && slot.slot->Flower; });
    const auto free = static_cast<int>(slots.size()) - static_cast<int>(filled);
    if (free <= STRONG_FREE_SLOTS)
        return 2.0f;
    return free == GENTLE_FREE_SLOTS ? 1.0f : 0.0f;
}

void TrayPressure::Pulse() {
    // From 0, so a pulse starts without a jump.
    const float wave = 0.5f - 0.5f * std::cos(_phase);
    for (size_t index = 0; index < slots.size() && index < _lookColors.size(); ++index) {
        Engine::MeshRenderer* look = slots[index].look.Get();
        if (!look)
            continue;
        const bool empty = !slots[index].slot || !slots[index].slot->Flower;
        const float swell = empty ? wave * _pressure : 0.0f;
        look->GetTransform().SetLocalScale(glm::vec3(1.0f + PULSE_GROWTH * swell));
        look->GetMaterial().SetColor(glm::mix(_lookColors[index], PULSE_COLOR, PULSE_BRIGHTENING * swell));
    }
}

void TrayPressure::Tint() {
    if (shelf)
        shelf->GetMaterial().SetColor(glm::mix(_shelfColor, WARNING_COLOR, SHELF_TINT * _pressure));
}

void TrayPressure::OnLevelFailDistribute(const Modules::Utility::Parameters::ParameterMap&) {
    StartShake();
}

void TrayPressure::StartShake() {
    _shaken.clear();
    _shakeElapsed = 0.0f;
    AddShaken(GetTransform());
    // The flowers and baskets standing in the tray are not its children; their looks shake with it, and
    // the objects that tweens move stay where they are.
    for (const Slot& slot : slots) {
        if (!slot.slot)
            continue;
        if (const LevelEditor::Flower* flower = slot.slot->Flower.Get(); flower && flower->visuals)
            AddShaken(flower->visuals->GetTransform());
        if (const Basket* basket = slot.slot->Basket.Get())
            for (size_t child = 0; child < basket->GetTransform().GetChildCount(); ++child)
                AddShaken(basket->GetTransform().GetChild(child));
    }
}

void TrayPressure::AddShaken(Engine::Transform& transform) {
    _shaken.push_back({&transform, transform.GetLocalPosition()});
}

void TrayPressure::Shake() {
    // Unscaled, as the wait for the fail screen is.
    _shakeElapsed += Engine::Time::UnscaledDeltaTime();
    const float left = std::max(1.0f - _shakeElapsed / SHAKE_SECONDS, 0.0f);
    const float distance =
        SHAKE_DISTANCE * left * std::sin(glm::two_pi<float>() * SHAKE_HERTZ * _shakeElapsed);
    const glm::vec3 offset = GetTransform().TransformDirection({distance, 0.0f, 0.0f});
    for (const Shaken& shaken : _shaken) {
        if (Engine::Transform* transform = shaken.transform.Get()) {
            transform->SetLocalPosition(shaken.restPosition);
            transform->Translate(offset);
        }
    }
    if (left == 0.0f)
        _shaken.clear();
}

} // namespace GamePlay
