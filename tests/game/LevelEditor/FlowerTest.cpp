/*
 * Follows a flower from its node data through start, taps, opening, flight to the tray, slides,
 * matching and teardown. The first fixture builds flowers without a controller and calls their
 * methods directly, moving time by frames and waits that fall just before and just after each
 * expected moment. The second fixture loads a small stage with a controller, because tray slots,
 * wrong moves and the scene's material order need one. Most tests read the flower's own state,
 * while haptics, sounds and merged flowers are observed from outside it.
 */
#include "LevelEditor/Flower.h"

#include "BoardParts.h"
#include "Modules/Audio/AudioManager/AudioManager.h"
#include "Modules/Utility/InputController/TestInputController.h"
#include "PlayStage.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Application.h"
#include "sdk/Haptics/HapticsSdk.h"
#include "sdk/Haptics/RecordingHapticsBackend.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using namespace LevelEditor;
using BoardParts::LiveComponents;
using Modules::Audio::AudioManager::AudioManager;
using Modules::Audio::AudioManager::AudioType;
using Sdk::Haptics::PresetType;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr glm::vec3 NODE_POSITION{1.0f, 2.0f, 3.0f};

// Takes the first plain mesh and the first skinned mesh, so a check that each name matches covers
// both kinds of renderer.
std::vector<std::string> MaterialsOf(const Flower& flower) {
    return {flower.renderers[0]->GetMaterial().GetName(),
            flower.skinnedRenderers[0]->GetMaterial().GetName()};
}

class FlowerTest : public GameTest {
protected:
    // The members declared at the end of the class are initialised before this body runs, so the
    // recording backend already exists when it is handed over.
    FlowerTest() {
        Sdk::Haptics::HapticsSdk::SetBackend(haptics);
        AudioManager::Init();
    }
    // Turns any captured log line into a failure, so each test of this fixture also checks that
    // the flower worked without logging. The lines are read before the base class tears down.
    void TearDown() override {
        for (const auto& line : log->lines)
            ADD_FAILURE() << "logged: " << line.message;
        GameTest::TearDown();
    }

    // A flower set up from its node data and started.
    static Flower& MakeFlower(FlowerColor color = FlowerColor::Color3, bool closed = false) {
        Flower& flower = BoardParts::BuildFlower(Engine::GameObject::Create("Node"));
        flower.Init(NodeType::Flower, 7, NODE_POSITION, {0.0f, 0.0f, 30.0f},
                    FlowerNodeData{color, closed}.ToJson());
        // One frame lets the start run, so callers receive a flower that already idles and, if
        // boxed in play, already hides its bloom.
        StepFrames(1);
        return flower;
    }
    // The main animator comes first and the leaves follow, so one matcher over the list checks
    // that they all play the same state.
    static std::vector<std::string> StatesOf(const Flower& flower) {
        std::vector<std::string> states{flower.animator->GetCurrentStateName()};
        for (const auto& leaf : flower.leafAnimators)
            states.push_back(leaf->GetCurrentStateName());
        return states;
    }
    static std::vector<float> OutlinesOf(const Flower& flower) {
        return {flower.renderers[0]->GetMaterial().GetFloat(Flower::OUTLINE_WIDTH),
                flower.skinnedRenderers[0]->GetMaterial().GetFloat(Flower::OUTLINE_WIDTH)};
    }
    // Ownership is shared with the haptics SDK, and the test keeps its own pointer to read the
    // recorded plays afterwards.
    std::shared_ptr<Sdk::Haptics::RecordingHapticsBackend> haptics =
        std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
    std::shared_ptr<LogCapture> log = LogCapture::Install();
};

TEST_F(FlowerTest, InitTakesColourAndBoxFromTheNodeDataAndPaintsEveryMeshWithTheColoursMaterialAndMark) {
    const struct {
        bool playing;
        FlowerColor color;
        bool closed;
        const char* material;
    } cases[] = {
        {true, FlowerColor::Color3, true, "Material3"},
        {true, FlowerColor::Color12, false, "Material12"},
        {false, FlowerColor::Color5, true, "Material5"},
        {false, FlowerColor::None, false, "Material0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        // Without a controller the colour names its material in play too.
        Engine::Application::SetIsPlaying(c.playing);
        const Flower& flower = MakeFlower(c.color, c.closed);
        EXPECT_EQ(flower.Color, c.color);
        EXPECT_EQ(flower.IsClosed, c.closed);
        EXPECT_EQ(flower.closeObject->IsActiveSelf(), c.closed);
        EXPECT_THAT(MaterialsOf(flower), ::testing::Each(c.material));
        EXPECT_EQ(flower.GetMaterial().GetName(), c.material);
        // The colour's mark, none for a colour left open.
        const Engine::MeshRenderer& mark = *flower.markRenderers[0];
        // Only the open colour switches the mark off. It still has a material, number 0, so the
        // meshes are painted in every case.
        EXPECT_EQ(mark.IsEnabled(), c.color != FlowerColor::None);
        if (c.color != FlowerColor::None) {
            EXPECT_EQ(mark.GetMesh(), "Mark" + std::to_string(static_cast<int>(c.color)));
        }
    }
}

TEST_F(FlowerTest, AColourWithoutAMaterialIsAnErrorNamingTheMaterialNumber) {
    Flower& flower = BoardParts::BuildFlower(Engine::GameObject::Create("Node"));
    // The shared parts are const, so a shortened copy replaces them for this flower alone. Five
    // materials leave numbers 0 to 4, which puts number 6 out of range.
    Flower::SharedParts parts = *flower.shared;
    parts.materials.resize(5);
    flower.shared = std::make_shared<const Flower::SharedParts>(std::move(parts));
    try {
        flower.Init(NodeType::Flower, 7, {}, {}, FlowerNodeData{FlowerColor::Color6, false}.ToJson());
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), HasSubstr("material number 6"));
    }
}

TEST_F(FlowerTest, TheStartInPlayIdlesEveryAnimatorWithOneBlendTintsTheTrailsAndHidesABoxedBloom) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "boxed" : "bud");
        const Flower& flower = MakeFlower(FlowerColor::Color4, closed);
        EXPECT_THAT(StatesOf(flower), ::testing::Each("FlowerClosedIdle"));
        // The blend's exact value is left open within 0 to 1. What matters is that the leaf gets
        // the same one as the main animator, so the parts move together.
        const float blend = flower.animator->GetTransitionDuration();
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 1.0f);
        EXPECT_EQ(flower.leafAnimators[0]->GetTransitionDuration(), blend);
        EXPECT_EQ(flower.trailParticles[0]->GetColor(), BoardParts::ColourOfMaterial(4));
        EXPECT_EQ(flower.flowerVisuals->IsActiveSelf(), !closed);
        EXPECT_FALSE(flower.text->GetGameObject().IsActiveSelf()) << "the id label is the editor's";
    }
}

TEST_F(FlowerTest, TheStartInTheEditorLeavesTheFlowerAsItWas) {
    // The flower is boxed and gets the same first frame as in play, yet its bloom stays visible
    // and the label keeps showing the id 7 given by MakeFlower.
    Engine::Application::SetIsPlaying(false);
    const Flower& flower = MakeFlower(FlowerColor::Color4, true);
    EXPECT_THAT(StatesOf(flower), ::testing::Each(""));
    EXPECT_TRUE(flower.flowerVisuals->IsActiveSelf());
    EXPECT_TRUE(flower.text->GetGameObject().IsActiveSelf());
    EXPECT_EQ(flower.text->GetText(), "7");
}

TEST_F(FlowerTest, ATapOnABlockedFlowerFailsWithAHapticAShakeUnlessBoxedAndTheWrongSound) {
    // The tap point is computed by projecting a world position, which needs a screen size and a
    // main camera.
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().SetMain(true);
    Engine::GameObject::Create("Input")
        .AddComponent<Modules::Utility::InputController::TestInputController>();
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "boxed" : "bud");
        // A new recorder for each pass keeps the count at one; a reused one would hold two plays
        // in the second pass.
        haptics = std::make_shared<Sdk::Haptics::RecordingHapticsBackend>();
        Sdk::Haptics::HapticsSdk::SetBackend(haptics);
        Flower& flower = MakeFlower(FlowerColor::Color2, closed);
        // Places the flower at the very world point that is projected to the screen for the tap
        // below.
        flower.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        flower.SetBlocked(true);

        // Through the input controller, so the start registered the flower.
        Engine::ScriptedInput::Tap(
            glm::vec2(Engine::Camera::Main()->WorldToScreenPoint({0.0f, 0.0f, 10.0f})));
        StepFrames(2);
        ASSERT_EQ(haptics->Plays().size(), 1u);
        EXPECT_EQ(haptics->Plays()[0].preset, PresetType::Failure);
        EXPECT_TRUE(BoardParts::IsSoundPlaying(AudioType::Wrong));
        if (closed) {
            EXPECT_EQ(flower.animator->GetCurrentStateName(), "FlowerClosedIdle");
        } else {
            EXPECT_EQ(flower.animator->GetCurrentStateName(), "FlowerClosedTap");
            EXPECT_FLOAT_EQ(flower.animator->GetTransitionDuration(), 0.02f);
        }
        EXPECT_EQ(flower.leafAnimators[0]->GetCurrentStateName(), "FlowerClosedIdle")
            << "the main animator only";
        // Both passes put their flower at the same spot, so the first must be gone before the
        // second is tapped.
        Engine::DestroyImmediate(flower.GetGameObject());
    }
}

TEST_F(FlowerTest, OpeningABoxedFlowerShowsTheBloomBreaksTheBoxAndGrowsTheOutlineOnce) {
    Flower& flower = MakeFlower(FlowerColor::Color2, true);
    EXPECT_THAT(OutlinesOf(flower), ::testing::Each(0.0f));
    flower.PlayOpenAnimation();
    EXPECT_TRUE(flower.IsOpened());
    EXPECT_TRUE(flower.flowerVisuals->IsActiveSelf());
    EXPECT_THAT(StatesOf(flower), ::testing::Each("FlowerOpen"));
    EXPECT_EQ(flower.closeBoxAnimator->GetCurrentStateName(), "FlowerBoxDestroy");
    EXPECT_TRUE(BoardParts::IsSoundPlaying(AudioType::BoxBreak));

    // Halfway checks show that the outline grows instead of jumping: strictly between 0 and 4
    // after 0.1 s, and exactly 4 once 0.21 s have passed.
    Wait(0.1f);
    for (const float width : OutlinesOf(flower)) {
        EXPECT_GT(width, 0.0f);
        EXPECT_LT(width, 4.0f);
    }
    Wait(0.11f);
    EXPECT_THAT(OutlinesOf(flower), ::testing::Each(4.0f));

    // The play count is compared, not the state name, because replaying the open animation would
    // leave the same name.
    const int plays = flower.animator->GetPlayCount();
    flower.PlayOpenAnimation();
    EXPECT_EQ(flower.animator->GetPlayCount(), plays);
    EXPECT_EQ(flower.closeBoxAnimator->GetPlayCount(), 1);
}

TEST_F(FlowerTest, OpeningABudLeavesTheBoxAlone) {
    Flower& flower = MakeFlower(FlowerColor::Color2, false);
    flower.PlayOpenAnimation();
    EXPECT_EQ(flower.animator->GetCurrentStateName(), "FlowerOpen");
    EXPECT_EQ(flower.closeBoxAnimator->GetPlayCount(), 0);
    EXPECT_FALSE(BoardParts::IsSoundPlaying(AudioType::BoxBreak));
}

TEST_F(FlowerTest, TheFirstFlightLandsInTheCurvesTimeAndOnlyThenTheFlowerIsReady) {
    Flower& flower = MakeFlower();
    const glm::vec3 slot{4.0f, -3.0f, 0.0f};
    flower.MoveToTile(slot, {0.0f, 0.0f, 90.0f});
    // No time passes between these calls and the checks below, so the collider, the flags and the
    // animator states must change at once and not on a later frame.
    flower.OnMoveStartToTile();
    EXPECT_FALSE(flower.collider->IsEnabled()) << "it cannot be taken twice";
    EXPECT_TRUE(flower.IsMovingToTile);
    EXPECT_FALSE(flower.IsInNode);
    EXPECT_THAT(StatesOf(flower), ::testing::Each("FlowerGoToTileGrid"));

    // A tenth of the way: the scale curve read at the running value, eased out (0.19 of 0 to 1).
    Wait(0.04f);
    // The flight runs from x = 1 to x = 4, so a tenth of the way is 1 + 0.1 x 3 = 1.3.
    EXPECT_NEAR(flower.GetTransform().GetPosition().x, 1.3f, 1e-3f);
    // The eased value is 1 - 0.9 x 0.9 = 0.19. It serves as the time at which the scale curve,
    // rising from 0.5 to 1 over the flight time, is read.
    EXPECT_NEAR(flower.GetTransform().GetLocalScale().x, 0.5f + 0.5f * 0.19f / BoardParts::FLIGHT_SECONDS,
                1e-3f);
    // 0.38 s have passed here and 0.41 s after the next wait, so the landing must fall between
    // them. Until then the flower must not be offered for a match.
    Wait(0.34f);
    EXPECT_FALSE(flower.IsReadyForMatch);
    EXPECT_TRUE(flower.IsMovingToTile);

    Wait(0.03f);
    EXPECT_TRUE(flower.IsReadyForMatch);
    EXPECT_FALSE(flower.IsMovingToTile);
    EXPECT_EQ(flower.GetTransform().GetPosition(), slot);
    EXPECT_NEAR(flower.GetTransform().GetEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(flower.GetTransform().GetLocalScale().x, 1.0f);
}

TEST_F(FlowerTest, ASlideTakesLongerInFlightAndWaitsAfterAMatchOnlyWhenSettled) {
    // A flower in flight takes 0.3 s and starts at once, after a match or not. A settled one takes
    // 0.1 s, and only packing after a match makes it wait 0.3 s first.
    const struct {
        const char* name;
        bool inFlight;
        bool afterMatch;
        float delay;
        float duration;
    } cases[] = {
        {"shifted in flight", true, false, 0.0f, 0.3f},
        {"packed in flight", true, true, 0.0f, 0.3f},
        {"packed when settled", false, true, 0.3f, 0.1f},
        {"shifted when settled", false, false, 0.0f, 0.1f},
    };
    Engine::GameObject& slot = Engine::GameObject::Create("Slot");
    slot.GetTransform().SetPosition({-2.0f, -3.0f, 0.0f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Flower& flower = MakeFlower();
        flower.MoveToTile({2.0f, -3.0f, 0.0f}, {});
        // 0.2 s is in the middle of the first flight and 0.5 s is after its landing.
        Wait(c.inFlight ? 0.2f : 0.5f);
        const glm::vec3 from = flower.GetTransform().GetPosition();

        flower.MoveToNewTile(slot.GetTransform(), c.afterMatch);
        Wait(0.01f);
        // An unchanged position after 0.01 s means the slide is still in its delay, which only the
        // settled flower packed after a match may show.
        EXPECT_EQ(flower.GetTransform().GetPosition() == from, c.delay > 0.0f) << "waiting or moving at once";
        // Together with the 0.01 s above this stops 0.02 s before the end. For the delayed case
        // that is 0.38 s of 0.4 s, and the last wait brings it to 0.41 s.
        Wait(c.delay + c.duration - 0.03f);
        EXPECT_NE(flower.GetTransform().GetPosition(), slot.GetTransform().GetPosition());
        // A settled flower stays ready while it slides; one in flight becomes ready only at the end,
        // though its killed flight would have landed by now.
        EXPECT_EQ(flower.IsReadyForMatch, !c.inFlight);
        EXPECT_EQ(flower.IsMovingToTile, c.inFlight);

        Wait(0.03f);
        EXPECT_EQ(flower.GetTransform().GetPosition(), slot.GetTransform().GetPosition());
        EXPECT_TRUE(flower.IsReadyForMatch);
        EXPECT_FALSE(flower.IsMovingToTile);
        Engine::DestroyImmediate(flower.GetGameObject());
    }
}

TEST_F(FlowerTest, AFlowerShiftedTwiceInFlightFollowsOnlyTheLastSlideAndIsReadyAtItsEnd) {
    Engine::GameObject& first = Engine::GameObject::Create("Slot 2");
    first.GetTransform().SetPosition({2.0f, -3.0f, 0.0f});
    Engine::GameObject& second = Engine::GameObject::Create("Slot 3");
    second.GetTransform().SetPosition({3.0f, -3.0f, 0.0f});
    Flower& flower = MakeFlower();
    flower.MoveToTile({1.0f, -3.0f, 0.0f}, {});
    Wait(0.1f);
    flower.MoveToNewTile(first.GetTransform(), false);
    Wait(0.1f);
    flower.MoveToNewTile(second.GetTransform(), false);

    // The second slide begins at 0.2 s and ends at 0.5 s. This check falls at 0.45 s, after the
    // first slide would have ended at 0.4 s, so a leftover slide marking the flower ready too
    // early would be caught.
    Wait(Flower::SLIDE_IN_FLIGHT_SECONDS - 0.05f);
    EXPECT_FALSE(flower.IsReadyForMatch) << "the first slide would have ended by now";
    EXPECT_TRUE(flower.IsMovingToTile);
    Wait(0.06f);
    EXPECT_TRUE(flower.IsReadyForMatch);
    EXPECT_EQ(flower.GetTransform().GetPosition(), second.GetTransform().GetPosition());
}

TEST_F(FlowerTest, AllThreeOfAMatchMeetAndHideButOnlyTheMiddleOneMakesTheMergedFlowerAndTheBurst) {
    std::vector<Flower*> flowers;
    for (int i = 0; i < 3; ++i) {
        Flower& flower = MakeFlower(FlowerColor::Color9);
        flower.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        // Set by hand because these flowers never flew to a slot, where landing would have made
        // them ready.
        flower.IsReadyForMatch = true;
        flowers.push_back(&flower);
    }
    // The flowers stand at x = 0, 1 and 2, so the middle one rises straight up. Its x stays 1 and
    // its height alone shows how far it has come.
    const glm::vec3 meeting{1.0f, 1.0f, 0.0f};
    for (int i = 0; i < 3; ++i)
        flowers[static_cast<size_t>(i)]->OnMatchStarted(meeting, i == 1);
    for (const Flower* flower : flowers) {
        // Readiness is dropped as soon as the match starts, so the same flower cannot count
        // towards another match while it is merging.
        EXPECT_FALSE(flower->IsReadyForMatch);
        EXPECT_THAT(StatesOf(*flower), ::testing::Each("FlowerMerge"));
        EXPECT_EQ(flower->matchParticle->GetPlayCount(), flower == flowers[1] ? 1 : 0) << "the burst at once";
    }

    // Stops 0.02 s before the merged flower is due, when neither it nor its sound may exist. The
    // next wait passes the moment by 0.01 s.
    Wait(BoardParts::MATCHED_FLOWER_DELAY - 0.02f);
    EXPECT_THAT(LiveComponents<GamePlay::MatchedFlower>(), IsEmpty());
    EXPECT_FALSE(BoardParts::IsSoundPlaying(AudioType::Match));
    Wait(0.03f);
    const auto merged = LiveComponents<GamePlay::MatchedFlower>();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_TRUE(BoardParts::IsSoundPlaying(AudioType::Match));
    const Engine::Transform& mergedTransform = merged[0]->GetTransform();
    // The merged flower has no parent, so its place does not depend on the transforms of the
    // flowers it came from.
    EXPECT_EQ(mergedTransform.GetParent(), nullptr);
    // Where the middle flower was on its way up to the meeting point, four fifths along.
    EXPECT_FLOAT_EQ(mergedTransform.GetPosition().x, 1.0f);
    EXPECT_NEAR(mergedTransform.GetPosition().y, 0.8f, 0.05f);
    EXPECT_EQ(merged[0]->renderers[0]->GetMaterial().GetName(), "Material9");

    // The merged flower appears while the three are still on their way, and they stay visible
    // until they meet.
    EXPECT_TRUE(flowers[0]->visuals->IsActiveSelf());
    // Brings the total to 0.01 s past the end of the move, whatever the two constants are.
    Wait(BoardParts::MATCH_MOVE_SECONDS - BoardParts::MATCHED_FLOWER_DELAY);
    for (const Flower* flower : flowers) {
        EXPECT_EQ(flower->GetTransform().GetPosition(), meeting);
        EXPECT_FALSE(flower->visuals->IsActiveSelf());
        EXPECT_TRUE(flower->GetGameObject().IsActiveSelf()) << "the flower itself stays";
    }
}

TEST_F(FlowerTest, ATunnelsFlowerHasNoBoxAndOpensATenthLaterUnlessBlocked) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "open");
        Flower& flower = BoardParts::BuildFlower(Engine::GameObject::Create("TunnelFlower"));
        // Set beforehand so that the test proves InitForTunnel clears the box, instead of merely
        // finding it absent.
        flower.IsClosed = true;
        flower.SetBlocked(blocked);
        flower.InitForTunnel(FlowerColor::Color11);
        EXPECT_EQ(flower.Color, FlowerColor::Color11);
        EXPECT_FALSE(flower.IsClosed);
        EXPECT_FALSE(flower.closeObject->IsActiveSelf());
        EXPECT_THAT(MaterialsOf(flower), ::testing::Each("Material11"));

        // Checks 0.02 s before the delayed opening and 0.01 s after it. A blocked flower passes
        // both moments without opening.
        Wait(Flower::TUNNEL_OPEN_DELAY - 0.02f);
        EXPECT_FALSE(flower.IsOpened());
        Wait(0.03f);
        EXPECT_EQ(flower.IsOpened(), !blocked);
    }
}

TEST_F(FlowerTest, EditsWriteTheColourAndTheBoxBackIntoTheNodeData) {
    Engine::Application::SetIsPlaying(false);
    Flower& flower = MakeFlower(FlowerColor::Color1, false);
    flower.Color = FlowerColor::Color6;
    flower.IsClosed = true;
    // Copies both edited fields into the node data, and refreshes the box object and the materials
    // to match them.
    flower.UpdateValues();
    EXPECT_EQ(flower.Data, (FlowerNodeData{FlowerColor::Color6, true}.ToJson()));
    EXPECT_TRUE(flower.closeObject->IsActiveSelf());
    EXPECT_THAT(MaterialsOf(flower), ::testing::Each("Material6"));

    flower.IsClosed = false;
    // Writes the colour only. The field was just set to false while the data still says true, and
    // the stored true must survive the call.
    flower.UpdateColor(FlowerColor::Color8);
    EXPECT_EQ(flower.Data, (FlowerNodeData{FlowerColor::Color8, true}.ToJson())) << "the box is left alone";
    EXPECT_THAT(MaterialsOf(flower), ::testing::Each("Material8"));
}

TEST_F(FlowerTest, ATornDownFlowerRunsNoneOfItsPendingCalls) {
    Flower& matching = MakeFlower();
    // Each of the three flowers is destroyed with something still pending: the merged flower's
    // creation, the delayed tunnel opening, and the growing outline.
    matching.OnMatchStarted({}, true);
    Flower& tunnelFlower = BoardParts::BuildFlower(Engine::GameObject::Create("TunnelFlower"));
    tunnelFlower.InitForTunnel(FlowerColor::Color1);
    Flower& opening = MakeFlower();
    opening.PlayOpenAnimation();

    for (Flower* flower : {&matching, &tunnelFlower, &opening})
        Engine::DestroyImmediate(flower->GetGameObject());
    // Long enough for the pending calls to have come due. A merged flower would show in the check
    // below, and anything logged fails the test in TearDown.
    Wait(0.5f);
    EXPECT_THAT(LiveComponents<GamePlay::MatchedFlower>(), IsEmpty());
}

} // namespace

namespace {

// A start node with an open flower beside it and a blocked flower on its own.
class FlowerInPlayTest : public GameTest {
protected:
    FlowerInPlayTest() {
        // The single link joins start node 301 to flower 1, which leaves that flower open. Flower
        // 2 has no link and is therefore blocked.
        stage.WriteStage(
            {{NodeType::Start, 301, {0.0f, 4.0f, 0.0f}},
             {NodeType::Flower, 1, {-1.0f, 2.0f, 0.0f}, FlowerNodeData{FlowerColor::Color1, false}.ToJson()},
             {NodeType::Flower, 2, {1.0f, 2.0f, 0.0f}, FlowerNodeData{FlowerColor::Color2, true}.ToJson()}},
            {{301, 1}});
    }

    PlayStage stage;
};

TEST_F(FlowerInPlayTest, AnOpenFlowerGoesIntoTheTrayAndABlockedOneCountsAWrongMove) {
    GameController& controller = stage.MakeController();
    StepFrames(1);
    auto& open = PlayStage::NodeOf<Flower>(controller, 1);
    auto& blocked = PlayStage::NodeOf<Flower>(controller, 2);
    // Both assertions stop the test at once, because the taps below mean nothing unless one flower
    // is open and the other is blocked.
    ASSERT_FALSE(open.IsBlocked);
    ASSERT_TRUE(blocked.IsBlocked);

    // OnTap is called directly, so this test needs no camera, screen or input controller.
    open.OnTap();
    EXPECT_EQ(controller.slots[0]->Flower.Get(), &open);
    EXPECT_TRUE(open.IsCollected);
    EXPECT_TRUE(open.IsMovingToTile);
    EXPECT_FALSE(open.collider->IsEnabled());
    EXPECT_EQ(controller.WrongMoveCount(), 0);

    // Tapped twice to show that every wrong tap counts, even on the same flower. The tray and the
    // move sequence must still hold only flower 1.
    blocked.OnTap();
    blocked.OnTap();
    EXPECT_EQ(controller.WrongMoveCount(), 2);
    EXPECT_FALSE(controller.slots[1]->Flower);
    EXPECT_THAT(controller.MoveSequence(), ::testing::ElementsAre(1));
}

TEST_F(FlowerInPlayTest, InPlayEveryColourTakesAMaterialAndMarkOfItsOwnThroughTheSceneOrder) {
    GameController& controller = stage.MakeController();
    // Holds each number from 1 to 12 once, so no two colours can share a number. Colour 1 reads
    // place 1 and gets 3, colour 12 reads place 0 and gets 5, and colour 14 stays 14.
    controller.RandomMaterialOrder = {5, 3, 9, 1, 12, 7, 2, 11, 4, 10, 6, 8};
    auto& flower = PlayStage::NodeOf<Flower>(controller, 1);
    const auto expectedNumber = [&controller](int colour) {
        // The order's places for colours 1-11, the spare place 0 for colour 12, and their own number past it.
        if (colour < 12)
            return controller.RandomMaterialOrder[static_cast<size_t>(colour)];
        return colour == 12 ? controller.RandomMaterialOrder[0] : colour;
    };
    std::set<std::string> taken;
    for (int colour = 1; colour <= 14; ++colour) {
        SCOPED_TRACE(colour);
        // The order was replaced after the controller was made, so each colour is applied anew
        // here to read it.
        flower.UpdateColor(static_cast<FlowerColor>(colour));
        const std::string number = std::to_string(expectedNumber(colour));
        EXPECT_THAT(MaterialsOf(flower), ::testing::Each("Material" + number));
        EXPECT_EQ(flower.markRenderers[0]->GetMesh(), "Mark" + number);
        EXPECT_EQ(flower.markRenderers[0]->GetMaterial().GetName(), "Ink" + number);
        taken.insert(number);
    }
    EXPECT_EQ(taken.size(), 14u) << "no two colours look alike";
    EXPECT_EQ(flower.GetMaterial().GetName(), "Material14");
    flower.UpdateColor(FlowerColor::Color12);
    EXPECT_EQ(flower.GetMaterial().GetName(), "Material5") << "colour 12 takes the first place's number";

    // Outside play the same colour 1 gets its own number 1, although the order would give it 3.
    Engine::Application::SetIsPlaying(false);
    flower.UpdateColor(FlowerColor::Color1);
    EXPECT_EQ(flower.GetMaterial().GetName(), "Material1") << "the editor ignores the order";
    EXPECT_EQ(flower.markRenderers[0]->GetMesh(), "Mark1");
}

} // namespace
