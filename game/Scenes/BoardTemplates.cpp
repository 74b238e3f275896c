#include "Scenes/BoardTemplates.h"

#include "GamePlay/Basket.h"
#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/NodeBase.h"
#include "LevelEditor/StartNode.h"
#include "LevelEditor/Tunnel.h"
#include "Scenes/BoardAnimations.h"
#include "Scenes/GameContent.h"
#include "Scenes/GardenColors.h"
#include "Scenes/GardenMeshes.h"
#include "Scenes/OneShotEffect.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Color/ColorVision.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"
#include "engine/Storage/Application.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using Engine::GameObject;
using Engine::Material;

// World units. Node centres stand at least 1.2 apart and the tray's slots 0.8, so a node's reach stays
// within its own place; labels stand in front of their node, towards the camera (-Z).
constexpr float TAP_RADIUS = 0.5f;
constexpr float LABEL_SIZE = 0.25f;
constexpr glm::vec3 ID_LABEL_POSITION{0.0f, -0.55f, -0.6f};
constexpr glm::vec3 MATCH_TARGET_POSITION{0.0f, 0.3f, 0.0f};
// Behind the petals, peeking out below them to either side.
constexpr glm::vec3 LEAF_POSITION{0.22f, -0.2f, 0.02f};
constexpr float LEAF_ANGLE = 40.0f;
constexpr glm::vec3 MOUTH_POSITION{0.0f, 0.0f, -0.45f};
constexpr glm::vec3 COUNT_POSITION{0.0f, 0.7f, -0.6f};
// The basket hangs under the flower standing in its slot.
constexpr glm::vec3 BASKET_POSITION{0.0f, -0.3f, 0.0f};
constexpr float TRAIL_WIDTH = 0.16f;
constexpr float MATCHED_FLOWER_LIFETIME = 1.5f;

// Linear RGBA.
constexpr glm::vec4 LABEL_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
// Past every channel stroke's order: an id or a count reads over a channel that runs under it.
constexpr int LABEL_SORTING_ORDER = 100;
constexpr glm::vec4 CRATE_WALL_COLOR{0.6f, 0.42f, 0.25f, 1.0f};
constexpr glm::vec4 CRATE_PLANK_COLOR{0.8f, 0.6f, 0.38f, 1.0f};
constexpr glm::vec4 LOG_COLOR{0.5f, 0.34f, 0.22f, 1.0f};
constexpr glm::vec4 LOG_RIM_COLOR{0.9f, 0.75f, 0.52f, 1.0f};
constexpr glm::vec4 LOG_HOLLOW_COLOR{0.24f, 0.16f, 0.1f, 1.0f};
constexpr glm::vec4 LOG_TAG_COLOR{0.35f, 0.22f, 0.14f, 1.0f};
constexpr glm::vec4 BASKET_COLOR{0.86f, 0.66f, 0.4f, 1.0f};
constexpr glm::vec4 MARKER_COLOR{0.3f, 0.55f, 0.95f, 0.6f};
constexpr glm::vec4 SPARKLE_COLOR{1.0f, 0.97f, 0.75f, 1.0f};
// A mark is written in whichever ink stands out more from its colour.
constexpr glm::vec4 LIGHT_INK{0.98f, 0.98f, 0.96f, 1.0f};
constexpr glm::vec4 DARK_INK{0.12f, 0.12f, 0.14f, 1.0f};
// Just in front of the bud's tip and of the heart's dome, where the eye looks for the colour.
constexpr glm::vec3 BUD_MARK_POSITION{0.0f, 0.05f, -0.335f};
constexpr glm::vec3 HEART_MARK_POSITION{0.0f, 0.0f, -0.225f};

// The crate's four walls and its lid, each a piece that flies off when the box breaks. Walls lie along
// x; the side walls are turned a quarter round. The lid's planks lie on a board that closes the seams
// between them, so the bud inside never shows through.
struct CratePieceLook {
    BoardAnimations::CratePiece piece;
    const char* mesh;
    float angle;
    glm::vec4 color;
};

constexpr float CRATE_EDGE = 0.42f;
constexpr float LID_DEPTH = -0.62f;
const CratePieceLook CRATE_PIECES[] = {
    {{"WallTop", {0.0f, CRATE_EDGE, 0.0f}}, "crate_wall", 0.0f, CRATE_WALL_COLOR},
    {{"WallBottom", {0.0f, -CRATE_EDGE, 0.0f}}, "crate_wall", 0.0f, CRATE_WALL_COLOR},
    {{"WallLeft", {-CRATE_EDGE, 0.0f, 0.0f}}, "crate_wall", 90.0f, CRATE_WALL_COLOR},
    {{"WallRight", {CRATE_EDGE, 0.0f, 0.0f}}, "crate_wall", 90.0f, CRATE_WALL_COLOR},
    {{"LidBoard", {0.0f, 0.0f, LID_DEPTH + 0.045f}}, "crate_lid", 0.0f, CRATE_WALL_COLOR},
    {{"PlankTop", {0.0f, 0.28f, LID_DEPTH}}, "crate_plank", 0.0f, CRATE_PLANK_COLOR},
    {{"PlankMiddle", {0.0f, 0.0f, LID_DEPTH}}, "crate_plank", 0.0f, CRATE_PLANK_COLOR},
    {{"PlankBottom", {0.0f, -0.28f, LID_DEPTH}}, "crate_plank", 0.0f, CRATE_PLANK_COLOR},
    {{"Brace", {0.0f, 0.0f, LID_DEPTH - 0.06f}}, "crate_brace", 0.0f, CRATE_WALL_COLOR},
};

// A stroke of a channel; later strokes draw over earlier ones: a dark rim, the groove, then the water.
struct Stroke {
    float width;
    glm::vec4 color;
};

const Stroke BOTTOM_STROKES[] = {
    {0.34f, {0.5f, 0.66f, 0.4f, 1.0f}},
    {0.24f, GardenColors::SOIL},
};
const Stroke WATER_STROKES[] = {
    {0.16f, {0.33f, 0.64f, 0.96f, 1.0f}},
};

// States are made once with the templates and played by every instance.
using SharedStates = std::shared_ptr<const Engine::Animator::States>;

SharedStates Share(Engine::AnimationClip clip) {
    std::vector<Engine::AnimationClip> clips;
    clips.push_back(std::move(clip));
    return Engine::Animator::MakeStates(std::move(clips));
}

Engine::Animator& AddAnimator(GameObject& object, const SharedStates& states) {
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetStates(states);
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
    label.SetSortingOrder(LABEL_SORTING_ORDER);
    return label;
}

// The node's id, for the editor only: play hides it from its first frame, so there it is never built.
void AddIdLabel(GameObject& root, LevelEditor::NodeBase& node) {
    if (!Engine::Application::IsPlaying())
        node.text = &AddLabel("IdLabel", root, ID_LABEL_POSITION);
}

Engine::SphereCollider& AddTapTarget(GameObject& root) {
    root.SetLayer(INPUT_MASK_LAYER);
    auto& collider = root.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(TAP_RADIUS);
    return collider;
}

// The coloured bloom: skinned petals round a heart; answers the heart.
template <typename Piece>
GameObject& AddBloom(GameObject& parent, Piece& piece) {
    piece.skinnedRenderers.emplace_back(
        &AddMesh<Engine::SkinnedMeshRenderer>("Petals", parent, GardenMeshes::PETALS));
    return piece.renderers.emplace_back(&AddMesh("Heart", parent, "flower_heart"))->GetGameObject();
}

// Shown once the flower's colour gives it a shape and an ink.
void AddMark(GameObject& parent, glm::vec3 position, LevelEditor::Flower& flower) {
    auto& mark = AddMesh("Mark", parent, GardenMeshes::MarkMesh(1), Material(), position);
    mark.SetEnabled(false);
    flower.markRenderers.emplace_back(&mark);
}

// At rest a flower is a bud: its petals and heart stay folded inside until it opens.
void FoldBloom(GameObject& bloom) {
    for (const char* part : {"Petals", "Heart"})
        bloom.GetTransform().Find(part)->SetLocalScale(0.0f);
}

// The bud takes the flower's colour and mark; its green sepals stay green.
Engine::MeshRenderer& AddBud(GameObject& visuals, LevelEditor::Flower& flower) {
    auto& bud = AddMesh(BoardAnimations::BUD, visuals, "flower_bud");
    AddMesh("Sepals", bud.GetGameObject(), "flower_sepals", Material("Sepals", GardenColors::SEPAL));
    AddMark(bud.GetGameObject(), BUD_MARK_POSITION, flower);
    return bud;
}

// Every piece is an object the break animation moves, holding its turned mesh. The crate stands on the
// node itself, so it keeps still while the bud inside sways.
void BuildCrate(GameObject& box, const SharedStates& states) {
    for (const CratePieceLook& look : CRATE_PIECES) {
        GameObject& piece = AddChild(look.piece.name, box, look.piece.position);
        AddMesh("Mesh", piece, look.mesh, Material(look.mesh, look.color))
            .GetTransform()
            .SetLocalEulerAngles({0.0f, 0.0f, look.angle});
    }
    AddAnimator(box, states);
}

SharedStates CrateStates() {
    std::vector<BoardAnimations::CratePiece> pieces;
    for (const CratePieceLook& look : CRATE_PIECES)
        pieces.push_back(look.piece);
    return Share(BoardAnimations::BoxDestroy(pieces));
}

// side -1 is the left leaf, 1 the right; the animator sways the leaf, the blade keeps its slant.
Engine::Animator& AddLeaf(GameObject& parent, float side, const SharedStates& states) {
    GameObject& leaf =
        AddChild(side < 0.0f ? "LeafLeft" : "LeafRight", parent, LEAF_POSITION * glm::vec3(side, 1, 1));
    auto& blade = AddMesh("Blade", leaf, "leaf", Material("Leaf", GardenColors::LEAF));
    blade.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -side * LEAF_ANGLE});
    return AddAnimator(leaf, states);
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

// The mark by material number; None has no colour and so no mark.
std::vector<LevelEditor::Flower::Mark> MakeMarks(const std::vector<glm::vec4>& colors) {
    std::vector<LevelEditor::Flower::Mark> marks(1);
    for (size_t number = 1; number < colors.size(); ++number) {
        const glm::dvec3 color = colors[number];
        const glm::vec4 ink = Engine::ColorVision::ContrastRatio(color, LIGHT_INK) >=
                                      Engine::ColorVision::ContrastRatio(color, DARK_INK)
                                  ? LIGHT_INK
                                  : DARK_INK;
        marks.push_back(
            {GardenMeshes::MarkMesh(number), Material("FlowerMark" + std::to_string(number), ink)});
    }
    return marks;
}

// The petals' shape by material number, so every colour has a form of its own.
std::vector<std::string> MakePetalMeshes(size_t count) {
    std::vector<std::string> meshes;
    for (size_t number = 0; number < count; ++number)
        meshes.push_back(GardenMeshes::PetalMesh(number));
    return meshes;
}

void AddSparkle(Engine::ParticleSystem& particles, int count, float speed, float size, float lifetime) {
    particles.SetBurstCount(count);
    Engine::ParticleSystem::MainModule& main = particles.Main();
    main.startSpeed = speed;
    main.startSize = size;
    main.startLifetime = lifetime;
    main.gravity = 1.5f;
}

// What every flower of the scene has alike, made once with the templates.
struct FlowerLooks {
    std::shared_ptr<const LevelEditor::Flower::SharedParts> parts;
    SharedStates flowerStates;
    SharedStates leafStates;
    // Built into a flower only once it is boxed: most flowers never are.
    Engine::Template crate;
    Engine::Template matchedFlower;
};

void BuildFlower(GameObject& root, const PlaySceneValues& values, const FlowerLooks& looks) {
    auto& flower = root.AddComponent<LevelEditor::Flower>();
    flower.collider = &AddTapTarget(root);
    AddIdLabel(root, flower);

    GameObject& visuals = AddChild("Visuals", root);
    flower.visuals = &visuals;
    flower.renderers.emplace_back(&AddBud(visuals, flower));
    GameObject& bloom = AddChild("FlowerVisuals", visuals);
    flower.flowerVisuals = &bloom;
    AddMark(AddBloom(bloom, flower), HEART_MARK_POSITION, flower);
    for (const float side : {-1.0f, 1.0f})
        flower.leafAnimators.emplace_back(&AddLeaf(bloom, side, looks.leafStates));
    flower.closeObjectPrefab = looks.crate;
    flower.animator = &AddAnimator(visuals, looks.flowerStates);
    FoldBloom(bloom);

    flower.MatchTarget = &AddChild("MatchTarget", root, MATCH_TARGET_POSITION).GetTransform();
    // The burst and the trail start at the flower's own place, so they sit on its root.
    flower.matchParticle = &root.AddComponent<Engine::ParticleSystem>();
    flower.matchParticle->Main().startColor = SPARKLE_COLOR;
    AddSparkle(*flower.matchParticle, 14, 2.2f, 0.09f, 0.45f);
    auto& trail = root.AddComponent<Engine::TrailRenderer>();
    trail.SetWidth(TRAIL_WIDTH);
    flower.trailParticles.emplace_back(&trail);

    flower.shared = looks.parts;
    flower.matchedFlowerDelay = values.matchedFlowerDelay;
    flower.matchedFlowerPrefab = looks.matchedFlower;
}

void BuildMatchedFlower(GameObject& root, const SharedStates& states) {
    auto& matched = root.AddComponent<GamePlay::MatchedFlower>();
    GameObject& visuals = AddChild("Visuals", root);
    AddBloom(visuals, matched);
    auto& sparkle = AddChild("Sparkle", root).AddComponent<Engine::ParticleSystem>();
    AddSparkle(sparkle, 28, 3.0f, 0.15f, 0.8f);
    matched.particleSystems.emplace_back(&sparkle);
    AddAnimator(visuals, states).Play(BoardAnimations::MATCHED_BLOOM);
    root.AddComponent<OneShotEffect>().lifetime = MATCHED_FLOWER_LIFETIME;
}

// The queue's front flower stands in the mouth, in front of the log, inside the tunnel's own reach.
void BuildTunnel(GameObject& root, const Engine::Template& flower) {
    auto& tunnel = root.AddComponent<LevelEditor::Tunnel>();
    AddTapTarget(root);
    AddIdLabel(root, tunnel);
    AddMesh("Log", root, "log", Material("Log", LOG_COLOR));
    AddMesh("LogRim", root, "log_rim", Material("LogRim", LOG_RIM_COLOR));
    AddMesh("LogHollow", root, "log_hollow", Material("LogHollow", LOG_HOLLOW_COLOR));
    tunnel.flowerParent = &AddChild("FlowerParent", root, MOUTH_POSITION).GetTransform();
    // The count is written on a round tag, which reads the same however the tunnel is turned.
    AddMesh("CountTag", root, "log_tag", Material("LogTag", LOG_TAG_COLOR),
            {COUNT_POSITION.x, COUNT_POSITION.y, 0.0f});
    tunnel.countText = &AddLabel("Count", root, COUNT_POSITION);
    tunnel.flowerPrefab = flower;
}

// Start points and junctions are drawn only in the editor, where they are set but never tapped; play hides
// them from its first frame, so there they are never built.
template <typename Node>
void BuildMarkerNode(GameObject& root, const char* mesh) {
    auto& node = root.AddComponent<Node>();
    AddIdLabel(root, node);
    if (!Engine::Application::IsPlaying())
        node.visuals = &AddMesh("Visuals", root, mesh, Material(mesh, MARKER_COLOR)).GetGameObject();
}

// Strokes lie in world space, so all of a channel's sit on its root: no object of their own to build.
Engine::LineRenderer& AddStroke(GameObject& root, const Stroke& stroke, int order) {
    auto& line = root.AddComponent<Engine::LineRenderer>();
    line.SetWidth(stroke.width);
    line.SetColor(stroke.color);
    line.SetSortingOrder(order);
    // Channels meeting at a node at an angle leave no wedge between them.
    line.SetRoundEnds(true);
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

void BuildBasket(GameObject& root, const SharedStates& states) {
    auto& basket = root.AddComponent<GamePlay::Basket>();
    basket.animator = &AddAnimator(root, states);
    basket.OneBasket = &AddBasketLook("OneBasket", root, "basket", true);
    basket.DoubleBasket = &AddBasketLook("DoubleBasket", root, "basket_double", false);
    basket.TripleBasket = &AddBasketLook("TripleBasket", root, "basket_triple", false);
}

} // namespace

BoardTemplates BoardTemplates::Make(const PlaySceneValues& values) {
    const auto shared = std::make_shared<const PlaySceneValues>(values);
    BoardTemplates templates;
    templates.matchedFlower =
        Engine::Template("MatchedFlower", [states = Share(BoardAnimations::MatchedBloom())](
                                              GameObject& root) { BuildMatchedFlower(root, states); });
    const auto looks = std::make_shared<const FlowerLooks>(FlowerLooks{
        .parts = std::make_shared<const LevelEditor::Flower::SharedParts>(LevelEditor::Flower::SharedParts{
            .materials = MakeColorMaterials(values.materials),
            .materialMeshes = MakePetalMeshes(values.materials.size()),
            .marks = MakeMarks(values.materials),
            .moveToTileMoveCurve = values.moveToTileMoveCurve,
            .moveToTileScaleCurve = values.moveToTileScaleCurve,
            .moveToTileRotationCurve = values.moveToTileRotationCurve,
            .matchMoveCurve = values.matchMoveCurve,
        }),
        .flowerStates = Engine::Animator::MakeStates(BoardAnimations::Flower()),
        .leafStates = Engine::Animator::MakeStates(BoardAnimations::Leaf()),
        .crate =
            Engine::Template("Box", [states = CrateStates()](GameObject& box) { BuildCrate(box, states); }),
        .matchedFlower = templates.matchedFlower,
    });
    templates.flower =
        Engine::Template("Flower", [shared, looks](GameObject& root) { BuildFlower(root, *shared, *looks); });
    templates.tunnel = Engine::Template(
        "Tunnel", [flower = templates.flower](GameObject& root) { BuildTunnel(root, flower); });
    templates.start = Engine::Template(
        "Start", [](GameObject& root) { BuildMarkerNode<LevelEditor::StartNode>(root, "marker_start"); });
    templates.dummy = Engine::Template(
        "Dummy", [](GameObject& root) { BuildMarkerNode<LevelEditor::DummyNode>(root, "marker_junction"); });
    templates.channel =
        Engine::Template("Channel", [shared](GameObject& root) { BuildChannel(root, *shared); });
    templates.basket = Engine::Template("Basket", [states = Share(BoardAnimations::BasketDisappear())](
                                                      GameObject& root) { BuildBasket(root, states); });
    return templates;
}

} // namespace Game
