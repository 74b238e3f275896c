/*
 * Carries one flower from its place on the board to its merge. The payload sets colour and box,
 * opening shows the bloom, a tap goes to the controller, and tweens then move the flower to a slot
 * and on to the meeting point. The arrival of a position tween, not a timer, marks the flower as
 * settled. Methods that set the colour call UpdateMaterials afterwards, which uses one material
 * number for the material, the petal mesh and the mark.
 */
#include "LevelEditor/Flower.h"

#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/GameController.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Utility/Haptic/HapticManager.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Storage/Application.h"
#include "engine/Tween/Tweens.h"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace LevelEditor {
namespace {

using Modules::Audio::AudioManager::AudioManager;
using Modules::Audio::AudioManager::AudioType;
using Modules::Utility::Haptic::HapticManager;
using Modules::Utility::Haptic::HapticType;

constexpr const char* CLOSED_IDLE_STATE = "FlowerClosedIdle";
constexpr const char* CLOSED_TAP_STATE = "FlowerClosedTap";
constexpr const char* OPEN_STATE = "FlowerOpen";
constexpr const char* GO_TO_TILE_STATE = "FlowerGoToTileGrid";
constexpr const char* MERGE_STATE = "FlowerMerge";
// Played on the box's own animator; the states above belong to the flower, and all but the tap
// state are also sent to its leaves.
constexpr const char* BOX_DESTROY_STATE = "FlowerBoxDestroy";
// Every state the flower cross-fades to starts a little way in.
constexpr float STATE_TIME_OFFSET = 0.1f;
constexpr float CLOSED_TAP_TRANSITION = 0.02f;

} // namespace

// Skinned renderers reach the visitor as plain mesh renderers, so one visitor serves both lists.
// The mark renderers are left out, which keeps their ink when the colour's material is set.
template <typename Visit>
void Flower::ForEachRenderer(Visit&& visit) {
    for (const auto& renderer : renderers)
        if (renderer)
            visit(*renderer);
    for (const auto& renderer : skinnedRenderers)
        if (renderer)
            visit(*renderer);
}

void Flower::Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                  nlohmann::ordered_json data) {
    NodeBase::Init(type, id, position, rotation, std::move(data));
    // Read from the member Data, because the parameter was moved away in the call above.
    _flowerNodeData = FlowerNodeData::FromJson(Data);
    Color = _flowerNodeData.Color;
    IsClosed = _flowerNodeData.IsClosed;
    // A flower of colour None is dressed too: in play it wears the material at place 0 of a filled
    // order until UpdateColor gives it a drawn colour.
    UpdateMaterials();
    ShowBox(IsClosed);
}

void Flower::InitForTunnel(FlowerColor color) {
    Color = color;
    UpdateMaterials();
    IsClosed = false;
    ShowBox(false);
    // The flag is read now, not when the delay ends, so unblocking the flower later does not start
    // this timer; it then opens only through another call to PlayOpenAnimation.
    if (!IsBlocked)
        After(TUNNEL_OPEN_DELAY, [this] { PlayOpenAnimation(); });
}

void Flower::UpdateValues() {
    _flowerNodeData.Color = Color;
    _flowerNodeData.IsClosed = IsClosed;
    ShowBox(IsClosed);
    UpdateMaterials();
    SerializeData();
}

void Flower::UpdateColor(FlowerColor color) {
    // Set before UpdateMaterials, which takes no argument and looks the colour up from this
    // member. The payload gets the same value so that Data agrees with what is drawn.
    Color = color;
    _flowerNodeData.Color = color;
    UpdateMaterials();
    SerializeData();
}

void Flower::ShowBox(bool shown) {
    // A box is hidden rather than destroyed, so showing it again reuses the same object. Hiding a
    // box that was never shown builds nothing.
    if (shown && !closeObject && closeObjectPrefab) {
        Engine::GameObject& box = Engine::Instantiate(closeObjectPrefab, &GetTransform());
        closeObject = &box;
        closeBoxAnimator = box.GetComponent<Engine::Animator>();
    }
    SetShown(closeObject, shown);
}

void Flower::Start() {
    NodeBase::Start();
    if (!Engine::Application::IsPlaying())
        return;
    RegisterTap(*this);
    PlayAnimation(CLOSED_IDLE_STATE, true);
    // The trails are tinted once, here. UpdateColor repaints the renderers but not the trails, so
    // a colour given after this point would leave them in the old tint.
    const glm::vec4 tint = GetMaterial().GetColor();
    for (const auto& trail : trailParticles)
        if (trail)
            trail->SetColor(tint);
    if (IsClosed)
        SetShown(flowerVisuals, false);
}

void Flower::OnDestroy() {
    UnregisterTap(*this);
}

void Flower::OnTap() {
    GameController* controller = GameController::Ins();
    if (!IsBlocked) {
        if (controller)
            controller->OnFlowerTap(*this, nullptr);
        return;
    }
    HapticManager::Play(HapticType::Failure);
    if (controller)
        controller->IncreaseWrongMoveCount();
    // A box hides the shake.
    if (!IsClosed && animator)
        animator->CrossFade(CLOSED_TAP_STATE, CLOSED_TAP_TRANSITION, 0, 0.0f);
    AudioManager::PlayAudio(AudioType::Wrong);
}

void Flower::OnMoveStartToTile() {
    SetCollider(false);
}

void Flower::SetCollider(bool value) {
    if (collider)
        collider->SetEnabled(value);
}

void Flower::PlayOpenAnimation() {
    if (_isOpened)
        return;
    // Set before the effects begin, so a second call neither restarts the animation nor breaks the
    // box again.
    _isOpened = true;
    SetShown(flowerVisuals, true);
    PlayAnimation(OPEN_STATE, false);
    if (IsClosed && closeBoxAnimator) {
        AudioManager::PlayAudio(AudioType::BoxBreak);
        closeBoxAnimator->Play(BOX_DESTROY_STATE);
    }
    Engine::Tweens::Value(
        0.0f, OPEN_OUTLINE_WIDTH, OPEN_OUTLINE_SECONDS, [this](float width) { SetOutlineWidth(width); },
        GetId());
}

void Flower::MoveToTile(glm::vec3 position, glm::vec3 rotation) {
    // IsStillToPlay answers false from here on. Clearing IsInNode below keeps it false after
    // landing, when SettleInSlot resets this flag.
    IsMovingToTile = true;
    PlayAnimation(GO_TO_TILE_STATE, false);
    IsInNode = false;

    Engine::Transform& transform = GetTransform();
    const SharedParts& parts = Shared();
    // Only the position tween is held, so a slide can replace it while rotation and scale run on.
    // It alone leads to SettleInSlot, so the length of the move curve decides when the flower may
    // be matched.
    _moveToTileTweener = Engine::Tweens::Move(transform, position, parts.moveToTileMoveCurve.Duration())
                             .SetEase(parts.moveToTileMoveCurve)
                             .OnComplete([this] { SettleInSlot(); });
    Engine::Tweens::Rotate(transform, Engine::Transform::EulerToQuat(rotation),
                           parts.moveToTileRotationCurve.Duration())
        .SetEase(parts.moveToTileRotationCurve);
    // The running value is a time on the scale curve, which gives the scale at that time.
    const Engine::AnimationCurve& scale = parts.moveToTileScaleCurve;
    // Calling back() on an empty list is undefined, so a curve without keys takes 0 as its end.
    const float scaleEnd = scale.Keys().empty() ? 0.0f : scale.Keys().back().value;
    Engine::Tweens::Value(
        0.0f, scaleEnd, scale.Duration(),
        [this](float time) { GetTransform().SetLocalScale(Shared().moveToTileScaleCurve.Evaluate(time)); },
        GetId());
}

void Flower::MoveToNewTile(Engine::Transform& target, bool isAfterMatch) {
    // Decides the timing too. After a match a settled flower waits 0.3 s and slides for 0.1 s,
    // arriving after 0.4 s; one still in flight starts at once and arrives after 0.3 s.
    const bool wasInFlight = IsMovingToTile;
    if (wasInFlight)
        _moveToTileTweener.Kill();
    const Engine::TweenHandle slide =
        Engine::Tweens::Move(GetTransform(), target.GetPosition(),
                             wasInFlight ? SLIDE_IN_FLIGHT_SECONDS : SLIDE_SECONDS)
            .SetDelay(isAfterMatch && !wasInFlight ? SLIDE_AFTER_MATCH_DELAY : 0.0f)
            .OnComplete([this] { SettleInSlot(); });
    // A slide that replaced the flight is replaced in turn by the next one, so two never pull at the
    // flower and the first to end cannot call it settled on its way.
    if (wasInFlight)
        _moveToTileTweener = slide;
}

void Flower::OnMatchStarted(glm::vec3 position, bool shouldPlayParticle) {
    // Cleared at once, so the flower no longer offers itself for a match while it moves to the
    // meeting point.
    IsReadyForMatch = false;
    PlayAnimation(MERGE_STATE, false);
    const SharedParts& parts = Shared();
    Engine::Tweens::Move(GetTransform(), position, parts.matchMoveCurve.Duration())
        .SetEase(parts.matchMoveCurve)
        .OnComplete([this] { SetShown(visuals, false); });
    if (!shouldPlayParticle)
        return;
    // MakeMatchedFlower reads this flower's position when the delay ends, so a delay shorter than
    // the move places the merged flower on the way rather than at the meeting point.
    After(matchedFlowerDelay, [this] { MakeMatchedFlower(); });
    if (matchParticle)
        matchParticle->Play();
}

const Flower::SharedParts& Flower::Shared() const {
    // Static, so the returned reference stays valid after the call and callers can read empty
    // lists instead of testing for null.
    static const SharedParts NONE;
    return shared ? *shared : NONE;
}

const Engine::Material& Flower::GetMaterial() const {
    const int32_t number = MaterialNumber();
    const std::vector<Engine::Material>& materials = Shared().materials;
    // Without shared parts the list is empty and even number 0 throws, so the template's materials
    // must be in place before Init runs.
    if (number < 0 || static_cast<size_t>(number) >= materials.size())
        throw std::out_of_range(
            fmt::format("{} has no material number {}", GetGameObject().GetName(), number));
    return materials[static_cast<size_t>(number)];
}

int32_t Flower::MaterialNumber() const {
    const auto colour = static_cast<int32_t>(Color);
    const GameController* controller = Engine::Application::IsPlaying() ? GameController::Ins() : nullptr;
    if (!controller || controller->RandomMaterialOrder.empty() || colour < 0)
        return colour;
    // Place 0 belongs to no colour that play shows (None is drawn before), so colour 12 takes it; the
    // colours past it keep numbers the order never holds. So every colour keeps a material of its own.
    const std::vector<int32_t>& order = controller->RandomMaterialOrder;
    const auto place = static_cast<size_t>(colour);
    if (place < order.size())
        return order[place];
    // With an order of {0, 2, 1}, colour 1 takes 2, colour 2 takes 1, colour 3 equals the size and
    // takes order[0], which is 0, and colour 4 keeps 4.
    return place == order.size() ? order[0] : colour;
}

void Flower::UpdateMaterials() {
    // Fetched first because it may throw: a bad number then leaves the old look whole instead of
    // half changed.
    const Engine::Material& material = GetMaterial();
    ForEachRenderer([&material](Engine::MeshRenderer& renderer) { renderer.SetMaterial(material); });
    ApplyMaterialMesh(skinnedRenderers);
    ApplyMark();
}

void Flower::ApplyMaterialMesh(const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& meshes) const {
    // A negative number becomes a huge one in this cast, so the single test below covers both ends
    // of the range.
    const auto number = static_cast<size_t>(MaterialNumber());
    const std::vector<std::string>& materialMeshes = Shared().materialMeshes;
    if (number >= materialMeshes.size())
        return;
    for (const auto& renderer : meshes)
        if (renderer)
            renderer->SetMesh(materialMeshes[number]);
}

void Flower::ApplyMark() const {
    const auto number = static_cast<size_t>(MaterialNumber());
    const std::vector<Mark>& marks = Shared().marks;
    const Mark* mark = number < marks.size() && !marks[number].mesh.empty() ? &marks[number] : nullptr;
    for (const auto& renderer : markRenderers) {
        if (!renderer)
            continue;
        // Set both ways, so a flower that changes to a colour without a mark drops the old sign,
        // and one that changes back shows it again.
        renderer->SetEnabled(mark != nullptr);
        if (!mark)
            continue;
        renderer->SetMesh(mark->mesh);
        renderer->SetMaterial(mark->ink);
    }
}

void Flower::SetOutlineWidth(float width) {
    ForEachRenderer(
        [width](Engine::MeshRenderer& renderer) { renderer.GetMaterial().SetFloat(OUTLINE_WIDTH, width); });
}

void Flower::PlayAnimation(std::string_view animationName, bool isRandomTime) {
    // One draw for the whole flower, so its leaves stay in step with it.
    const float transition = isRandomTime ? Engine::Random::Range(0.0f, 1.0f) : 0.0f;
    if (animator)
        animator->CrossFade(animationName, transition, 0, STATE_TIME_OFFSET);
    for (const auto& leaf : leafAnimators)
        if (leaf)
            leaf->CrossFade(animationName, transition, 0, STATE_TIME_OFFSET);
}

void Flower::SerializeData() {
    Data = _flowerNodeData.ToJson();
}

// The common ending of the first flight and of later slides, and the one place in this class that
// makes a flower ready for a match.
void Flower::SettleInSlot() {
    IsReadyForMatch = true;
    IsMovingToTile = false;
}

void Flower::MakeMatchedFlower() {
    AudioManager::PlayAudio(AudioType::Match);
    // The null parent keeps the merged flower apart from this one, whose visuals are hidden on
    // arrival. The quaternion has w 1 and the rest 0, which is no rotation.
    Engine::GameObject& merged = Engine::Instantiate(
        matchedFlowerPrefab, nullptr, GetTransform().GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* matched = merged.GetComponent<GamePlay::MatchedFlower>()) {
        matched->UpdateMaterials(GetMaterial());
        ApplyMaterialMesh(matched->skinnedRenderers);
    }
}

} // namespace LevelEditor
