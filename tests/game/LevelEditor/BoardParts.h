#pragma once

#include "GamePlay/Basket.h"
#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/StartNode.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Audio/AudioManager/AudioItem.h"
#include "Modules/Audio/AudioManager/AudioType.h"
#include "Scenes/GameContent.h"
#include "engine/Animation/Animator.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Template.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Board objects built by hand for the node, tray and channel tests: the parts the scene's templates carry,
// without their looks, so a test reads every state and value the game code sets.
namespace BoardParts {

inline constexpr int MATERIAL_COUNT = 15;
inline constexpr float FLIGHT_SECONDS = 0.4f;
inline constexpr float MATCH_MOVE_SECONDS = 0.25f;
inline constexpr float MATCHED_FLOWER_DELAY = 0.2f;

// Tells the materials apart by colour alone.
inline glm::vec4 ColourOfMaterial(int number) {
    return {static_cast<float>(number) / MATERIAL_COUNT, 0.5f, 1.0f - static_cast<float>(number) / 20.0f,
            1.0f};
}

// "Material<n>" for every material number a colour can take.
inline std::vector<Engine::Material> NumberedMaterials() {
    std::vector<Engine::Material> materials;
    for (int number = 0; number < MATERIAL_COUNT; ++number)
        materials.emplace_back("Material" + std::to_string(number), ColourOfMaterial(number));
    return materials;
}

// "Mark<n>" drawn in "Ink<n>" for every material number but 0, which has no mark.
inline std::vector<LevelEditor::Flower::Mark> NumberedMarks() {
    std::vector<LevelEditor::Flower::Mark> marks(1);
    for (int number = 1; number < MATERIAL_COUNT; ++number)
        marks.push_back({"Mark" + std::to_string(number), {"Ink" + std::to_string(number), glm::vec4(1.0f)}});
    return marks;
}

// Each state lasts a second and poses nothing: the tests read the animator's state, not a pose.
inline Engine::Animator& AddAnimator(Engine::GameObject& object, std::initializer_list<const char*> states) {
    auto& animator = object.AddComponent<Engine::Animator>();
    for (const char* state : states)
        animator.AddState({state, 1.0f, Engine::WrapMode::Once, [](float, Engine::GameObject&) {}});
    return animator;
}

inline Engine::GameObject& AddChild(Engine::GameObject& parent, const char* name) {
    return Engine::GameObject::Create(name, &parent.GetTransform());
}

inline Engine::TextMesh& AddLabel(Engine::GameObject& node, const char* name = "Label") {
    return AddChild(node, name).AddComponent<Engine::TextMesh>();
}

// A mesh and a skinned mesh, a particle system tinted with the colour.
inline GamePlay::MatchedFlower& BuildMatchedFlower(Engine::GameObject& root) {
    auto& matched = root.AddComponent<GamePlay::MatchedFlower>();
    matched.renderers.emplace_back(AddChild(root, "Petals").AddComponent<Engine::MeshRenderer>());
    matched.skinnedRenderers.emplace_back(
        AddChild(root, "Leaves").AddComponent<Engine::SkinnedMeshRenderer>());
    matched.particleSystems.emplace_back(AddChild(root, "Sparkles").AddComponent<Engine::ParticleSystem>());
    return matched;
}

inline const std::initializer_list<const char*> FLOWER_STATES{
    "FlowerClosedIdle", "FlowerClosedTap", "FlowerOpen", "FlowerGoToTileGrid", "FlowerMerge"};

// Every part of a flower: the tap target on the "InputMask" layer, the main animator, the visuals with the
// bloom (a mesh with a mark) and the leaves (a skinned mesh with its own animator), the box with its
// animator, the burst, a trail, the meeting point, every material, 0.4 s flights and a 0.25 s merge move.
inline LevelEditor::Flower& BuildFlower(Engine::GameObject& root) {
    root.SetLayer(Game::INPUT_MASK_LAYER);
    auto& flower = root.AddComponent<LevelEditor::Flower>();
    flower.text = AddLabel(root);
    auto& collider = root.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(0.5f);
    flower.collider = collider;
    flower.animator = AddAnimator(root, FLOWER_STATES);

    Engine::GameObject& visuals = AddChild(root, "Visuals");
    flower.visuals = visuals;
    Engine::GameObject& bloom = AddChild(visuals, "Bloom");
    flower.flowerVisuals = bloom;
    flower.renderers.emplace_back(bloom.AddComponent<Engine::MeshRenderer>());
    flower.markRenderers.emplace_back(AddChild(bloom, "Mark").AddComponent<Engine::MeshRenderer>());
    Engine::GameObject& leaves = AddChild(visuals, "Leaves");
    flower.skinnedRenderers.emplace_back(leaves.AddComponent<Engine::SkinnedMeshRenderer>());
    flower.leafAnimators.emplace_back(AddAnimator(leaves, FLOWER_STATES));

    Engine::GameObject& box = AddChild(root, "Box");
    flower.closeObject = box;
    flower.closeBoxAnimator = AddAnimator(box, {"FlowerBoxDestroy"});
    flower.matchParticle = AddChild(root, "Burst").AddComponent<Engine::ParticleSystem>();
    flower.trailParticles.emplace_back(AddChild(root, "Trail").AddComponent<Engine::TrailRenderer>());
    flower.MatchTarget = AddChild(root, "MatchTarget").GetTransform();

    flower.shared = std::make_shared<const LevelEditor::Flower::SharedParts>(LevelEditor::Flower::SharedParts{
        .materials = NumberedMaterials(),
        .materialMeshes = {},
        .marks = NumberedMarks(),
        .moveToTileMoveCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, FLIGHT_SECONDS, 1.0f),
        .moveToTileScaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, FLIGHT_SECONDS, 1.0f),
        .moveToTileRotationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, FLIGHT_SECONDS, 1.0f),
        .matchMoveCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, MATCH_MOVE_SECONDS, 1.0f),
    });
    flower.matchedFlowerPrefab = {"MatchedFlower",
                                  [](Engine::GameObject& merged) { BuildMatchedFlower(merged); }};
    flower.matchedFlowerDelay = MATCHED_FLOWER_DELAY;
    return flower;
}

inline Engine::Template FlowerTemplate() {
    return {"Flower", [](Engine::GameObject& root) { BuildFlower(root); }};
}

inline constexpr glm::vec3 MOUTH_OFFSET{0.0f, 0.5f, 0.0f};

// A tunnel on the "InputMask" layer with its id label, its count and its mouth above it.
inline LevelEditor::Tunnel& BuildTunnel(Engine::GameObject& root) {
    root.SetLayer(Game::INPUT_MASK_LAYER);
    auto& tunnel = root.AddComponent<LevelEditor::Tunnel>();
    tunnel.text = AddLabel(root);
    tunnel.countText = AddLabel(root, "Count");
    root.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    Engine::Transform& mouth = AddChild(root, "Mouth").GetTransform();
    mouth.SetLocalPosition(MOUTH_OFFSET);
    tunnel.flowerParent = mouth;
    tunnel.flowerPrefab = FlowerTemplate();
    return tunnel;
}

inline constexpr float FILL_SECONDS = 0.2f;

// A start or junction with its label and marker.
template <typename Marker>
Engine::Template MarkerTemplate() {
    return {"Marker", [](Engine::GameObject& root) {
                auto& node = root.AddComponent<Marker>();
                node.text = AddLabel(root);
                node.visuals = AddChild(root, "Marker");
            }};
}

// One bottom and one water stroke, filled in 0.2 s.
inline Engine::Template ChannelTemplate() {
    return {
        "Channel", [](Engine::GameObject& root) {
            auto& channel = root.AddComponent<LevelEditor::Connection>();
            channel._bottomLines.emplace_back(AddChild(root, "Bottom").AddComponent<Engine::LineRenderer>());
            channel._waterLines.emplace_back(AddChild(root, "Water").AddComponent<Engine::LineRenderer>());
            channel.bottomLinesOffset = 0.1f;
            channel.waterFillCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, FILL_SECONDS, 1.0f);
        }};
}

inline Engine::Template BasketTemplate() {
    return {"Basket", [](Engine::GameObject& root) {
                auto& basket = root.AddComponent<GamePlay::Basket>();
                basket.OneBasket = AddChild(root, "One");
                basket.animator = AddAnimator(root, {GamePlay::Basket::DISAPPEAR_STATE});
            }};
}

template <typename T>
std::vector<T*> LiveComponents() {
    std::vector<T*> found;
    for (const Engine::Ref<Engine::Component>& ref : Engine::Lifecycle::AllComponents())
        if (auto* typed = dynamic_cast<T*>(ref.Get()))
            found.push_back(typed);
    return found;
}

// Whether a sound of this type is playing now (the audio manager must have loaded its items).
inline bool IsSoundPlaying(Modules::Audio::AudioManager::AudioType type) {
    const std::string clip =
        Modules::Audio::AudioManager::AudioItem::Load("Audio/" + Engine::EnumToString(type))
            .AudioClip->GetName();
    return std::ranges::any_of(
        LiveComponents<Engine::AudioSource>(), [&clip](const Engine::AudioSource* source) {
            return source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == clip;
        });
}

} // namespace BoardParts
