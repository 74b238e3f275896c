/*
 * Instantiates the board's piece templates and checks that they are wired as the gameplay code
 * expects. A table pairs each piece's template with a function that lists the parts and animator
 * states to look for, and one test walks it both in play and in the editor. The other tests look
 * closer at flowers: the box built on demand, tap hits, shared materials and marks, and the merged
 * flower. The templates are made from the scene values, so expected colours and delays are read
 * from those same values instead of being written out.
 */
#include "Scenes/BoardTemplates.h"

#include "GamePlay/Basket.h"
#include "GamePlay/MatchedFlower.h"
#include "LevelEditor/Connection.h"
#include "LevelEditor/DummyNode.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "LevelEditor/StartNode.h"
#include "LevelEditor/Tunnel.h"
#include "Modules/Utility/InputController/ITappable.h"
#include "Scenes/GameContent.h"
#include "Scenes/GardenMeshes.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Physics/Physics.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using Game::BoardTemplates;
using Game::PlaySceneValues;

namespace {

// What the pieces' code reads of one instance: parts that must be set, and the states each animator
// must hold.
struct Expectation {
    std::vector<std::pair<const char*, bool>> parts;
    // The same animator may appear more than once, and the states of its entries add up.
    std::vector<std::pair<const Engine::Animator*, std::vector<std::string>>> animators;
};

// The id label and the markers' looks are the editor's: play hides them from its first frame.
bool InTheEditorOnly(bool built) {
    return built != Engine::Application::IsPlaying();
}

// Required of the flower's own animator and of its leaf animators alike, so a state added here
// must exist on both.
const std::vector<std::string> FLOWER_STATES{"FlowerClosedIdle", "FlowerOpen", "FlowerGoToTileGrid",
                                             "FlowerMerge"};

// Most flags ask for a part to be set, but the last one asks for closeObject and closeBoxAnimator
// to be empty, since the box comes with the first ShowBox(true).
Expectation OfFlower(const Engine::GameObject& root) {
    const auto& flower = *root.GetComponent<LevelEditor::Flower>();
    Expectation expected{
        {{"text in the editor only", InTheEditorOnly(bool(flower.text))},
         {"visuals", bool(flower.visuals)},
         {"flowerVisuals", bool(flower.flowerVisuals)},
         {"closeObjectPrefab", flower.closeObjectPrefab.IsValid()},
         {"collider", bool(flower.collider)},
         {"MatchTarget", bool(flower.MatchTarget)},
         {"matchParticle", bool(flower.matchParticle)},
         {"renderers", !flower.renderers.empty() && !flower.skinnedRenderers.empty()},
         {"trailParticles", !flower.trailParticles.empty()},
         {"leafAnimators", !flower.leafAnimators.empty()},
         {"matchedFlowerPrefab", flower.matchedFlowerPrefab.IsValid()},
         {"no box until one is shown", !flower.closeObject && !flower.closeBoxAnimator}},
        {{flower.animator.Get(), FLOWER_STATES}, {flower.animator.Get(), {"FlowerClosedTap"}}}};
    // The leaves are held to the shared states but not to FlowerClosedTap, which is asked of the
    // flower's animator alone.
    for (const auto& leaf : flower.leafAnimators)
        expected.animators.emplace_back(leaf.Get(), FLOWER_STATES);
    return expected;
}

Expectation OfTunnel(const Engine::GameObject& root) {
    const auto& tunnel = *root.GetComponent<LevelEditor::Tunnel>();
    return {{{"text in the editor only", InTheEditorOnly(bool(tunnel.text))},
             {"flowerParent", bool(tunnel.flowerParent)},
             {"countText", bool(tunnel.countText)},
             {"flowerPrefab", tunnel.flowerPrefab.IsValid()}},
            {}};
}

// Works for a node type that has text and visuals members; start and dummy nodes both use it. No
// animators are expected.
template <typename Node>
Expectation OfMarker(const Engine::GameObject& root) {
    const auto& node = *root.GetComponent<Node>();
    return {{{"text in the editor only", InTheEditorOnly(bool(node.text))},
             {"visuals in the editor only", InTheEditorOnly(bool(node.visuals))}},
            {}};
}

Expectation OfChannel(const Engine::GameObject& root) {
    const auto& connection = *root.GetComponent<LevelEditor::Connection>();
    // Worked out first because the next flag indexes both lists. When the counts are wrong, the &&
    // there stops before reading an element that does not exist.
    const bool strokesCounted = connection._bottomLines.size() == 2u && connection._waterLines.size() == 1u;
    return {
        {{"two bottom strokes and one water stroke", strokesCounted},
         {"water drawn over the bed", strokesCounted && connection._waterLines[0]->GetSortingOrder() >
                                                            connection._bottomLines[1]->GetSortingOrder()},
         {"waterFillCurve", connection.waterFillCurve.Duration() > 0.0f}},
        {}};
}

// The two larger baskets must exist and be inactive. Testing the pointer first makes an absent
// basket fail instead of passing as hidden.
Expectation OfBasket(const Engine::GameObject& root) {
    const auto& basket = *root.GetComponent<GamePlay::Basket>();
    return {{{"OneBasket shown", basket.OneBasket && basket.OneBasket->IsActiveSelf()},
             {"DoubleBasket hidden", basket.DoubleBasket && !basket.DoubleBasket->IsActiveSelf()},
             {"TripleBasket hidden", basket.TripleBasket && !basket.TripleBasket->IsActiveSelf()}},
            {{basket.animator.Get(), {"BasketDisappear"}}}};
}

Expectation OfMatchedFlower(const Engine::GameObject& root) {
    const auto& matched = *root.GetComponent<GamePlay::MatchedFlower>();
    return {{{"renderers", !matched.renderers.empty() && !matched.skinnedRenderers.empty()},
             {"particleSystems", !matched.particleSystems.empty()}},
            {}};
}

// The pointer to member names a field without needing an object, so the table can be built once
// and applied to the templates of whichever fixture is running.
struct Piece {
    const char* name;
    Engine::Template BoardTemplates::*member;
    std::function<Expectation(const Engine::GameObject&)> expectation;
};

// The loop over this table is what covers a piece, so a new template needs a row here to be
// checked.
const Piece PIECES[] = {
    {"flower", &BoardTemplates::flower, &OfFlower},
    {"tunnel", &BoardTemplates::tunnel, &OfTunnel},
    {"start", &BoardTemplates::start, &OfMarker<LevelEditor::StartNode>},
    {"dummy", &BoardTemplates::dummy, &OfMarker<LevelEditor::DummyNode>},
    {"channel", &BoardTemplates::channel, &OfChannel},
    {"basket", &BoardTemplates::basket, &OfBasket},
    {"matched flower", &BoardTemplates::matchedFlower, &OfMatchedFlower},
};

} // namespace

// Instances of the templates made from the shipped scene values, outside any play.
class BoardTemplatesTest : public GameTest {
protected:
    // Has to stay above templates: members are initialised in the order of declaration, and Make
    // reads these values.
    const PlaySceneValues values = PlaySceneValues::Load();
    const BoardTemplates templates = BoardTemplates::Make(values);
};

TEST_F(BoardTemplatesTest, EveryPieceCarriesThePartsAndStatesItsCodeReads) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "play" : "editor");
        // Set before the piece is instantiated, because whether the editor's label and marker
        // visuals are there depends on it.
        Engine::Application::SetIsPlaying(playing);
        for (const auto& [name, member, expectation] : PIECES) {
            // No frame is stepped before the checks, so the parts must be in place as soon as the
            // instance exists.
            const Engine::GameObject& root = Engine::Instantiate(templates.*member);
            const Expectation expected = expectation(root);
            for (const auto& [part, present] : expected.parts)
                EXPECT_TRUE(present) << name << ": " << part;
            for (const auto& [animator, states] : expected.animators) {
                // Stops the test here, since the loop below calls through the pointer.
                ASSERT_NE(animator, nullptr) << name;
                for (const std::string& state : states)
                    EXPECT_TRUE(animator->HasState(state)) << name << ": " << state;
            }
        }
    }
}

TEST_F(BoardTemplatesTest, AFlowerBuildsItsBoxTheFirstTimeItShowsAndKeepsThatOne) {
    auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    flower.ShowBox(false);
    EXPECT_FALSE(flower.closeObject) << "hiding a box never built builds none";

    flower.ShowBox(true);
    ASSERT_TRUE(flower.closeObject);
    // The address is kept so that hiding and showing again can be seen to reuse this object and
    // not build a second one.
    const Engine::GameObject* box = flower.closeObject.Get();
    EXPECT_EQ(box->GetTransform().GetParent(), &flower.GetTransform());
    EXPECT_TRUE(box->IsActiveSelf());
    ASSERT_TRUE(flower.closeBoxAnimator);
    EXPECT_TRUE(flower.closeBoxAnimator->HasState("FlowerBoxDestroy"));

    // Counted with the box in place; a second box added under the flower would raise the number.
    const size_t parts = flower.GetTransform().GetChildCount();
    flower.ShowBox(false);
    EXPECT_FALSE(box->IsActiveSelf());
    flower.ShowBox(true);
    EXPECT_EQ(flower.closeObject.Get(), box);
    EXPECT_EQ(flower.GetTransform().GetChildCount(), parts);
}

TEST_F(BoardTemplatesTest, TapsAtAFlowerOrATunnelHitItOnTheInputLayer) {
    const glm::vec3 place{1.0f, 2.0f, 0.0f};
    for (const Engine::Template* piece : {&templates.flower, &templates.tunnel}) {
        // glm's quaternion takes w first, so this is no rotation.
        Engine::GameObject& root = Engine::Instantiate(*piece, nullptr, place, glm::quat(1, 0, 0, 0));
        Engine::RaycastHit hit;
        // The ray starts 20 units in front of the piece and runs along +z through its place. The
        // mask has one bit set, so a collider on another layer does not count as a hit.
        ASSERT_TRUE(Engine::Physics::Raycast({place - glm::vec3(0, 0, 20), {0, 0, 1}}, hit, 1000.0f,
                                             1 << Game::INPUT_MASK_LAYER))
            << piece->GetName();
        // The hit must report the root itself, not a child, because ITappable is looked up on that
        // object.
        EXPECT_EQ(&hit.GetGameObject(), &root) << piece->GetName();
        EXPECT_NE(root.GetComponent<Modules::Utility::InputController::ITappable>(), nullptr);
        // Both pieces stand at the same place. Destroying the flower at once keeps it out of the
        // way of the ray aimed at the tunnel.
        Engine::DestroyImmediate(root);
    }
}

TEST_F(BoardTemplatesTest, AFlowerHasAnOutlinelessMaterialForEveryColourAndTheSceneCurves) {
    const auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();

    const LevelEditor::Flower::SharedParts& parts = *flower.shared;
    // More materials than the draw candidates are fine, fewer are not. The loop then compares them
    // one by one with the scene values of the same number.
    ASSERT_GE(parts.materials.size(), static_cast<size_t>(LevelEditor::GameController::DRAW_CANDIDATES));
    for (size_t number = 0; number < parts.materials.size(); ++number) {
        EXPECT_EQ(parts.materials[number].GetColor(), values.materials[number]) << number;
        // The property has to be present as well as zero, so that code can later set an outline on
        // it.
        EXPECT_TRUE(parts.materials[number].HasFloat(LevelEditor::Flower::OUTLINE_WIDTH)) << number;
        EXPECT_EQ(parts.materials[number].GetFloat(LevelEditor::Flower::OUTLINE_WIDTH), 0.0f) << number;
    }
    for (const Engine::AnimationCurve* curve : {&parts.moveToTileMoveCurve, &parts.moveToTileScaleCurve,
                                                &parts.moveToTileRotationCurve, &parts.matchMoveCurve})
        EXPECT_GT(curve->Duration(), 0.0f);
    EXPECT_EQ(flower.matchedFlowerDelay, values.matchedFlowerDelay);
}

// Flowers read one set of the template's materials, meshes and marks; what one flower changes is its own.
TEST_F(BoardTemplatesTest, FlowersShareTheTemplatesPartsButNotWhatEachChangesOfItsOwn) {
    auto& first = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    auto& second = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    // Checked first, as two null pointers would also compare equal.
    ASSERT_NE(first.shared, nullptr);
    EXPECT_EQ(first.shared, second.shared);

    first.UpdateColor(LevelEditor::FlowerColor::Color5);
    second.UpdateColor(LevelEditor::FlowerColor::Color7);
    // Changes the first flower's renderer material. The checks below then look for a leak into the
    // second flower and into the shared set.
    first.renderers[0]->GetMaterial().SetFloat(LevelEditor::Flower::OUTLINE_WIDTH, 4.0f);
    first.renderers[0]->GetMaterial().SetColor(glm::vec4(0.5f));

    EXPECT_EQ(second.renderers[0]->GetMaterial(), second.GetMaterial());
    EXPECT_EQ(second.GetMaterial(), second.shared->materials[7]);
    // The first flower still reports colour 5 although its renderer was just turned grey, so
    // GetMaterial does not hand back the renderer's changed copy.
    EXPECT_EQ(first.GetMaterial().GetColor(), values.materials[5]);
    for (const Engine::Material& material : first.shared->materials)
        EXPECT_EQ(material.GetFloat(LevelEditor::Flower::OUTLINE_WIDTH), 0.0f) << material.GetName();
    // Material number 7 also picks the petal mesh, so colour and shape go by the same index.
    EXPECT_EQ(second.skinnedRenderers[0]->GetMesh(), second.shared->materialMeshes[7]);
    EXPECT_EQ(first.markRenderers[0]->GetMaterial(), first.shared->marks[5].ink);
}

TEST_F(BoardTemplatesTest, PetalsAndMarksFollowTheMaterialAndTheMergedFlowerBloomsInTheSameShape) {
    auto& flower = *Engine::Instantiate(templates.flower).GetComponent<LevelEditor::Flower>();
    // The mark rides on the bud and in the bloom's heart, so it folds and opens with them.
    ASSERT_EQ(flower.markRenderers.size(), 2u);
    EXPECT_EQ(flower.markRenderers[0]->GetTransform().GetParent()->GetGameObject().GetName(), "Bud");
    EXPECT_EQ(flower.markRenderers[1]->GetTransform().GetParent()->GetGameObject().GetName(), "Heart");
    // Outside play a colour's material number is the colour's own.
    for (const auto colour : {LevelEditor::FlowerColor::Color5, LevelEditor::FlowerColor::Color7,
                              static_cast<LevelEditor::FlowerColor>(14)}) {
        // One call must change petals, mark shape and ink together. Colours 5, 7 and 14 follow
        // each other on the same flower, so something left from the colour before would show.
        flower.UpdateColor(colour);
        const auto number = static_cast<size_t>(colour);
        EXPECT_EQ(flower.skinnedRenderers[0]->GetMesh(), Game::GardenMeshes::PetalMesh(number));
        for (const auto& mark : flower.markRenderers) {
            EXPECT_TRUE(mark->IsEnabled());
            EXPECT_EQ(mark->GetMesh(), Game::GardenMeshes::MarkMesh(number));
            EXPECT_EQ(mark->GetMaterial(), flower.shared->marks[number].ink);
        }
    }
    // The loop ended on colour 14; the merged flower is compared with number 7 below, so the
    // colour is set before the match starts.
    flower.UpdateColor(LevelEditor::FlowerColor::Color7);

    flower.OnMatchStarted(glm::vec3(0.0f), true);
    // Turns the delay from seconds into frames and adds two for the cast's rounding down and for
    // the spawn itself. A delay of 0.5 would step 0.5 * 60 + 2 = 32 frames.
    StepFrames(static_cast<int>(values.matchedFlowerDelay * 60.0f) + 2);
    auto* merged = Engine::FindFirstObjectOfType<GamePlay::MatchedFlower>();
    // The merged flower is a separate object found by type, and the checks below read through the
    // pointer.
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->skinnedRenderers[0]->GetMesh(), Game::GardenMeshes::PetalMesh(7));
    EXPECT_EQ(merged->particleSystems[0]->Main().startColor, values.materials[7]);
    StepFrames(1);
    EXPECT_EQ(merged->particleSystems[0]->GetPlayCount(), 1) << "its sparkle bursts on its first frame";
    // Two more seconds at 60 frames a second, by which the merged flower must have removed itself;
    // the pointer above must not be used after this.
    StepFrames(120);
    EXPECT_EQ(Engine::FindFirstObjectOfType<GamePlay::MatchedFlower>(), nullptr) << "and then it is gone";
}
