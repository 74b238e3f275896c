/*
 * Checks that GameControllerInitializer can run the controller's match checks in its place, and
 * that running them twice in a frame does no harm. A small stage with three flowers of one colour
 * is played by taps, with the controller and the initializer switched on or off by the test
 * parameter.
 */
#include "GamePlay/GameControllerInitializer.h"

#include "game/LevelEditor/PlayStage.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using LevelEditor::Flower;
using LevelEditor::FlowerColor;
using LevelEditor::FlowerNodeData;
using LevelEditor::NodeType;

class GameControllerInitializerTest : public GameTest {};

// One combination of who runs the checks, with the number of matches expected from it.
struct Runner {
    const char* name;
    bool controllerRuns;
    bool initializer;
    int matches;
};

class GameControllerInitializerRunTest : public GameTest, public ::testing::WithParamInterface<Runner> {};

// Three settled flowers of a colour are matched once whichever of the two runs the checks.
TEST_P(GameControllerInitializerRunTest, ItRunsTheControllersChecksAndTheyChangeNothingWhenRepeated) {
    PlayStage stage;
    const auto bud = FlowerNodeData{FlowerColor::Color1, false}.ToJson();
    stage.WriteStage({{NodeType::Start, 301, {0.0f, 4.0f, 0.0f}},
                      {NodeType::Flower, 1, {-1.0f, 2.0f, 0.0f}, bud},
                      {NodeType::Flower, 2, {0.0f, 2.0f, 0.0f}, bud},
                      {NodeType::Flower, 3, {1.0f, 2.0f, 0.0f}, bud}},
                     {{301, 1}, {301, 2}, {301, 3}});
    LevelEditor::GameController& controller = stage.MakeController();
    // A disabled controller does not run its own checks, which leaves them to the initializer if
    // there is one.
    controller.SetEnabled(GetParam().controllerRuns);
    if (GetParam().initializer)
        Engine::GameObject::Create("Initializer").AddComponent<GameControllerInitializer>();
    StepFrames(1);
    for (int32_t id = 1; id <= 3; ++id)
        PlayStage::NodeOf<Flower>(controller, id).OnTap();

    // Time for the three flowers to reach their slots, settle and be matched.
    StepFrames(40);
    EXPECT_EQ(controller.MatchCount(), GetParam().matches);
    // A match empties the first slot; with nobody checking, the flower stays there.
    EXPECT_EQ(static_cast<bool>(controller.slots[0]->Flower), GetParam().matches == 0);
}

// Neither shows that taps alone match nothing, so the 1 of the second case is the initializer's
// work. Both would count 2 if a repeated check matched the same flowers again.
INSTANTIATE_TEST_SUITE_P(Runners, GameControllerInitializerRunTest,
                         ::testing::Values(Runner{"Neither", false, false, 0},
                                           Runner{"TheInitializerAlone", false, true, 1},
                                           Runner{"Both", true, true, 1}),
                         [](const ::testing::TestParamInfo<Runner>& info) { return info.param.name; });

TEST_F(GameControllerInitializerTest, WithoutAControllerItDoesNothing) {
    auto log = LogCapture::Install();
    Engine::GameObject::Create("Initializer").AddComponent<GameControllerInitializer>();
    StepFrames(3);
    EXPECT_THAT(log->lines, ::testing::IsEmpty());
}

} // namespace
