#include "Scenes/BoardTemplates.h"

#include "GamePlay/Basket.h"
#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/StartNode.h"
#include "LevelEditor/Tunnel.h"
#include "Scenes/GameContent.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Keyframe;
using Engine::Material;
using Engine::WrapMode;

// World units. Node centres stand at least 1.2 apart and the tray's slots 0.8, so a node's reach stays
// within its own place; labels stand in front of their node, towards the camera (-Z).
constexpr float TAP_RADIUS = 0.5f;
constexpr float LABEL_SIZE = 0.25f;
constexpr glm::vec3 ID_LABEL_POSITION{0.0f, -0.55f, -0.6f};
constexpr glm::vec3 MATCH_TARGET_POSITION{0.0f, 0.3f, 0.0f};
constexpr glm::vec3 LEAF_POSITION{0.22f, -0.2f, 0.0f};
constexpr float LEAF_ANGLE = 40.0f;
constexpr glm::vec3 MOUTH_POSITION{0.0f, 0.0f, -0.45f};
constexpr glm::vec3 COUNT_POSITION{0.0f, 0.7f, -0.6f};
// The basket hangs under the flower standing in its slot.
constexpr glm::vec3 BASKET_POSITION{0.0f, -0.3f, 0.0f};

// Linear RGBA.
constexpr glm::vec4 LABEL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 LEAF_COLOR{0.3f, 0.62f, 0.25f, 1.0f};
constexpr glm::vec4 CRATE_COLOR{0.62f, 0.44f, 0.26f, 1.0f};
constexpr glm::vec4 LOG_COLOR{0.45f, 0.3f, 0.18f, 1.0f};
constexpr glm::vec4 BASKET_COLOR{0.8f, 0.62f, 0.38f, 1.0f};
constexpr glm::vec4 MARKER_COLOR{0.3f, 0.55f, 0.95f, 0.6f};
constexpr glm::vec4 SPARKLE_COLOR{1.0f, 0.95f, 0.7f, 1.0f};

// One state of an animator: a uniform scale and a tilt about Z in degrees, each over normalised time.
struct State {
    const char* name;
    float seconds;
    WrapMode wrapMode;
    std::vector<Keyframe> scale;
    std::vector<Keyframe> tilt;
};

const State FLOWER_STATES[] = {
    {"FlowerClosedIdle",
     1.6f,
     WrapMode::Loop,
     {{0.0f, 1.0f}, {0.5f, 1.04f}, {1.0f, 1.0f}},
     {{0.0f, 0.0f}, {0.25f, 2.0f}, {0.75f, -2.0f}, {1.0f, 0.0f}}},
    {"FlowerClosedTap",
     0.3f,
     WrapMode::Once,
     {{0.0f, 1.0f}},
     {{0.0f, 0.0f}, {0.2f, 10.0f}, {0.45f, -8.0f}, {0.7f, 4.0f}, {1.0f, 0.0f}}},
    {"FlowerOpen", 0.4f, WrapMode::Once, {{0.0f, 0.8f}, {0.6f, 1.12f}, {1.0f, 1.0f}}, {}},
    {"FlowerGoToTileGrid",
     0.35f,
     WrapMode::Once,
     {{0.0f, 1.0f}, {0.5f, 0.9f}, {1.0f, 1.0f}},
     {{0.0f, 0.0f}, {0.5f, -12.0f}, {1.0f, 0.0f}}},
    {"FlowerMerge", 0.25f, WrapMode::Once, {{0.0f, 1.0f}, {0.5f, 1.15f}, {1.0f, 0.7f}}, {}},
};
const State BOX_STATES[] = {
    {"FlowerBoxDestroy",
     0.35f,
     WrapMode::Once,
     {{0.0f, 1.0f}, {0.3f, 1.15f}, {1.0f, 0.0f}},
     {{0.0f, 0.0f}, {1.0f, -20.0f}}},
};
const State BASKET_STATES[] = {
    {GamePlay::Basket::DISAPPEAR_STATE, 0.3f, WrapMode::Once, {{0.0f, 1.0f}, {0.3f, 1.1f}, {1.0f, 0.0f}}, {}},
};
// Nothing else ends a merged flower: it blooms out of nothing and shrinks away.
const State MATCHED_FLOWER_STATES[] = {
    {"MatchedFlowerBloom",
     1.2f,
     WrapMode::Once,
     {{0.0f, 0.0f}, {0.25f, 1.25f}, {0.6f, 1.0f}, {1.0f, 0.0f}},
     {}},
};

// A stroke of a channel; later strokes draw over earlier ones.
struct Stroke {
    const char* name;
    float width;
    glm::vec4 color;
};

const Stroke BOTTOM_STROKES[] = {
    {"Bed", 0.3f, {0.36f, 0.27f, 0.2f, 1.0f}},
    {"Bank", 0.2f, {0.55f, 0.44f, 0.32f, 1.0f}},
};
const Stroke WATER_STROKES[] = {
    {"Water", 0.14f, {0.3f, 0.65f, 0.98f, 1.0f}},
};

Engine::AnimationClip MakeClip(const State& state) {
    const AnimationCurve scale(state.scale);
    const AnimationCurve tilt(state.tilt);
    return {state.name, state.seconds, state.wrapMode, [scale, tilt](float t, GameObject& object) {
                Engine::Transform& transform = object.GetTransform();
                transform.SetLocalScale(scale.Evaluate(t));
                transform.SetLocalEulerAngles({0.0f, 0.0f, tilt.Evaluate(t)});
            }};
}

Engine::Animator& AddAnimator(GameObject& object, std::span<const State> states) {
    auto& animator = object.AddComponent<Engine::Animator>();
    for (const State& state : states)
        animator.AddState(MakeClip(state));
    return animator;
}

GameObject& AddChild(std::string name, GameObject& parent, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject& child = GameObject::Create(std::move(name), &parent.GetTransform());
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// A mesh named for the renderer's mesh library; coloured meshes get their material from their piece.
template <typename Renderer = Engine::MeshRenderer>
Renderer& AddMesh(std::string name, GameObject& parent, std::string mesh, Material material = {},
                  glm::vec3 position = glm::vec3(0.0f)) {
    auto& renderer = AddChild(std::move(name), parent, position).AddComponent<Renderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(material);
    return renderer;
}

Engine::TextMesh& AddLabel(std::string name, GameObject& parent, glm::vec3 position) {
    auto& label = AddChild(std::move(name), parent, position).AddComponent<Engine::TextMesh>();
    label.SetCharacterSize(LABEL_SIZE);
    label.SetColor(LABEL_COLOR);
    return label;
}

Engine::TextMesh& AddIdLabel(GameObject& root) {
    return AddLabel("IdLabel", root, ID_LABEL_POSITION);
}

Engine::SphereCollider& AddTapTarget(GameObject& root) {
    root.SetLayer(INPUT_MASK_LAYER);
    auto& collider = root.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(TAP_RADIUS);
    return collider;
}

// The coloured bloom: skinned petals round a heart.
template <typename Piece>
void AddBloom(GameObject& parent, Piece& piece) {
    piece.skinnedRenderers.emplace_back(
        &AddMesh<Engine::SkinnedMeshRenderer>("Petals", parent, "flower_petals"));
    piece.renderers.emplace_back(&AddMesh("Heart", parent, "flower_heart"));
}

// side -1 is the left leaf, 1 the right; the animator sways the leaf, the blade keeps its slant.
Engine::Animator& AddLeaf(GameObject& parent, float side) {
    GameObject& leaf =
        AddChild(side < 0.0f ? "LeafLeft" : "LeafRight", parent, LEAF_POSITION * glm::vec3(side, 1, 1));
    auto& blade = AddMesh("Blade", leaf, "leaf", Material("Leaf", LEAF_COLOR));
    blade.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -side * LEAF_ANGLE});
    return AddAnimator(leaf, FLOWER_STATES);
}

// Colour materials by material number, each without outline until its flower opens.
std::vector<Material> MakeColorMaterials(const std::vector<glm::vec4>& colors) {
    std::vector<Material> materials;
    for (size_t number = 0; number < colors.size(); ++number) {
        Material& material = materials.emplace_back("FlowerColor" + std::to_string(number), colors[number]);
        material.SetFloat(LevelEditor::Flower::OUTLINE_WIDTH, 0.0f);
    }
    return materials;
}

void BuildFlower(GameObject& root, const PlaySceneValues& values, const std::vector<Material>& materials,
                 const Engine::Template& matchedFlower) {
    auto& flower = root.AddComponent<LevelEditor::Flower>();
    flower.collider = &AddTapTarget(root);
    flower.text = &AddIdLabel(root);

    GameObject& visuals = AddChild("Visuals", root);
    flower.visuals = &visuals;
    flower.animator = &AddAnimator(visuals, FLOWER_STATES);
    flower.renderers.emplace_back(&AddMesh("Bud", visuals, "flower_bud"));
    GameObject& bloom = AddChild("FlowerVisuals", visuals);
    flower.flowerVisuals = &bloom;
    AddBloom(bloom, flower);
    for (const float side : {-1.0f, 1.0f})
        flower.leafAnimators.emplace_back(&AddLeaf(bloom, side));
    GameObject& box = AddChild("Box", visuals);
    AddMesh("Crate", box, "crate", Material("Crate", CRATE_COLOR));
    flower.closeObject = &box;
    flower.closeBoxAnimator = &AddAnimator(box, BOX_STATES);
    // Shown by the node's data for a boxed flower only.
    box.SetActive(false);

    flower.MatchTarget = &AddChild("MatchTarget", root, MATCH_TARGET_POSITION).GetTransform();
    flower.matchParticle = &AddChild("MatchParticle", root).AddComponent<Engine::ParticleSystem>();
    flower.matchParticle->Main().startColor = SPARKLE_COLOR;
    flower.trailParticles.emplace_back(&AddChild("Trail", root).AddComponent<Engine::TrailRenderer>());

    flower.materials = materials;
    flower.moveToTileMoveCurve = values.moveToTileMoveCurve;
    flower.moveToTileScaleCurve = values.moveToTileScaleCurve;
    flower.moveToTileRotationCurve = values.moveToTileRotationCurve;
    flower.matchMoveCurve = values.matchMoveCurve;
    flower.matchedFlowerDelay = values.matchedFlowerDelay;
    flower.matchedFlowerPrefab = matchedFlower;
}

void BuildMatchedFlower(GameObject& root) {
    auto& matched = root.AddComponent<GamePlay::MatchedFlower>();
    GameObject& visuals = AddChild("Visuals", root);
    AddBloom(visuals, matched);
    matched.particleSystems.emplace_back(&AddChild("Sparkle", root).AddComponent<Engine::ParticleSystem>());
    AddAnimator(visuals, MATCHED_FLOWER_STATES).Play(MATCHED_FLOWER_STATES[0].name);
}

// The queue's front flower stands in the mouth, in front of the log, inside the tunnel's own reach.
void BuildTunnel(GameObject& root, const Engine::Template& flower) {
    auto& tunnel = root.AddComponent<LevelEditor::Tunnel>();
    AddTapTarget(root);
    tunnel.text = &AddIdLabel(root);
    AddMesh("Log", root, "log", Material("Log", LOG_COLOR));
    tunnel.flowerParent = &AddChild("FlowerParent", root, MOUTH_POSITION).GetTransform();
    tunnel.countText = &AddLabel("Count", root, COUNT_POSITION);
    tunnel.flowerPrefab = flower;
}

// Start points and junctions are drawn only in the editor, where they are set but never tapped.
template <typename Node>
void BuildMarkerNode(GameObject& root, const char* mesh) {
    auto& node = root.AddComponent<Node>();
    node.text = &AddIdLabel(root);
    node.visuals = &AddMesh("Visuals", root, mesh, Material(mesh, MARKER_COLOR)).GetGameObject();
}

Engine::LineRenderer& AddStroke(GameObject& root, const Stroke& stroke, int order) {
    auto& line = AddChild(stroke.name, root).AddComponent<Engine::LineRenderer>();
    line.SetWidth(stroke.width);
    line.SetColor(stroke.color);
    line.SetSortingOrder(order);
    return line;
}

void BuildChannel(GameObject& root, const PlaySceneValues& values) {
    auto& connection = root.AddComponent<LevelEditor::Connection>();
    int order = 0;
    for (const Stroke& stroke : BOTTOM_STROKES)
        connection._bottomLines.emplace_back(&AddStroke(root, stroke, order++));
    for (const Stroke& stroke : WATER_STROKES)
        connection._waterLines.emplace_back(&AddStroke(root, stroke, order++));
    connection.bottomLinesOffset = values.bottomLinesOffset;
    connection.waterLinesOffset = values.waterLinesOffset;
    connection.waterFillCurve = values.waterFillCurve;
}

GameObject& AddBasketLook(std::string name, GameObject& root, std::string mesh, bool shown) {
    GameObject& look =
        AddMesh(std::move(name), root, std::move(mesh), Material("Basket", BASKET_COLOR), BASKET_POSITION)
            .GetGameObject();
    look.SetActive(shown);
    return look;
}

void BuildBasket(GameObject& root) {
    auto& basket = root.AddComponent<GamePlay::Basket>();
    basket.animator = &AddAnimator(root, BASKET_STATES);
    basket.OneBasket = &AddBasketLook("OneBasket", root, "basket", true);
    basket.DoubleBasket = &AddBasketLook("DoubleBasket", root, "basket_double", false);
    basket.TripleBasket = &AddBasketLook("TripleBasket", root, "basket_triple", false);
}

} // namespace

BoardTemplates BoardTemplates::Make(const PlaySceneValues& values) {
    const auto shared = std::make_shared<const PlaySceneValues>(values);
    BoardTemplates templates;
    templates.matchedFlower = Engine::Template("MatchedFlower", &BuildMatchedFlower);
    templates.flower = Engine::Template("Flower", [shared, materials = MakeColorMaterials(values.materials),
                                                   matched = templates.matchedFlower](GameObject& root) {
        BuildFlower(root, *shared, materials, matched);
    });
    templates.tunnel = Engine::Template(
        "Tunnel", [flower = templates.flower](GameObject& root) { BuildTunnel(root, flower); });
    templates.start = Engine::Template(
        "Start", [](GameObject& root) { BuildMarkerNode<LevelEditor::StartNode>(root, "marker_start"); });
    templates.dummy = Engine::Template(
        "Dummy", [](GameObject& root) { BuildMarkerNode<LevelEditor::DummyNode>(root, "marker_junction"); });
    templates.channel =
        Engine::Template("Channel", [shared](GameObject& root) { BuildChannel(root, *shared); });
    templates.basket = Engine::Template("Basket", &BuildBasket);
    return templates;
}

} // namespace Game
