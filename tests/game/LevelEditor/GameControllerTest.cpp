#include "GameControllerTest.h"

#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "support/UuidFormat.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

using LevelEditor::Flower;
using LevelEditor::Tunnel;
using Modules::Utility::LocalPersistence::PersistenceManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using ::testing::UnorderedElementsAre;
namespace LevelSystem = Modules::Utility::LevelSystem;

int StoredAttempt() {
    return PersistenceManager::Get(LevelSystem::PersistedTypes::LevelAttemptNumber);
}
int StoredLevel() {
    return PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex);
}
int StoredMainLevel() {
    return PersistenceManager::Get(LevelSystem::PersistedTypes::MainLevelIndex);
}

std::vector<int32_t> Counts(std::initializer_list<std::pair<int, int32_t>> entries, size_t size = 15) {
    std::vector<int32_t> counts(size, 0);
    for (const auto& [colour, count] : entries)
        counts[static_cast<size_t>(colour)] = count;
    return counts;
}

TEST_F(GameControllerTest, AFirstStartCountsOneAttemptAndBuildsStageOneOfTheStoredLevel) {
    WriteStage(1, 1, OpenFlowers({A, B}));
    GameController& controller = Play();

    EXPECT_EQ(controller.LevelIndex, 1);
    EXPECT_EQ(controller.StageIndex, 1);
    EXPECT_EQ(controller.AttemptNumber(), 1);
    EXPECT_EQ(StoredAttempt(), 1);
    EXPECT_TRUE(IsCanonicalUuidV4(controller.AttemptId()));
    EXPECT_EQ(Engine::Time::TargetFrameRate(), GameController::TARGET_FRAME_RATE);
    EXPECT_TRUE(controller.IsEnabled());
    EXPECT_FALSE(controller.IsStageComplete());
    std::vector<int32_t> order = controller.RandomMaterialOrder;
    std::ranges::sort(order);
    std::vector<int32_t> materials(12);
    std::iota(materials.begin(), materials.end(), 1);
    EXPECT_EQ(order, materials) << "a shuffle of the material numbers";
    for (size_t index = 0; index < controller.slots.size(); ++index)
        EXPECT_EQ(controller.slots[index]->Index, static_cast<int32_t>(index));
    EXPECT_EQ(controller.nodes.Size(), 3u);
    EXPECT_EQ(controller.connections.Size(), 2u);
    EXPECT_EQ(CameraPosition(), glm::vec3(0.0f, 0.0f, -20.0f)) << "stage 1 has no camera move";
    EXPECT_FALSE(Engine::Tweens::IsTweening(controller.CameraTransform()->GetId()));
    EXPECT_EQ(controller.topLand->GetPosition(), glm::vec3(3.0f, 2.0f, 7.0f)) << "at the highest node";

    ASSERT_EQ(Events("level_start").size(), 1u);
    auto* plate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    EXPECT_EQ(plate->levelNameText->GetText(), "Level 1");
    EXPECT_EQ(plate->stageText->GetText(), "Stage 1");

    const std::string firstAttempt = controller.AttemptId();
    Play();
    EXPECT_EQ(Controller().AttemptNumber(), 2) << "a reload is the next attempt";
    EXPECT_EQ(StoredAttempt(), 2);
    EXPECT_NE(Controller().AttemptId(), firstAttempt);
}

TEST_F(GameControllerTest, ASecondControllerRemovesItselfAndBuildsNothing) {
    WriteStage(1, 1, OpenFlowers({A}));
    GameController& first = Play();
    const size_t built = LevelParent().GetChildCount();

    auto& second = Engine::GameObject::Create("Second").AddComponent<GameController>();
    EXPECT_EQ(GameController::Ins(), &first);
    EXPECT_TRUE(second.GetGameObject().IsDestroyRequested());
    EXPECT_EQ(LevelParent().GetChildCount(), built);
    EXPECT_EQ(StoredAttempt(), 1);
    StepFrames(1);
    EXPECT_EQ(GameController::Ins(), &first);
    EXPECT_FALSE(first.IsStageComplete()) << "the duplicate ran no checks over its empty board";
    EXPECT_EQ(Events("level_success").size(), 0u);
}

TEST_F(GameControllerTest, InTheEditorTheControllerOnlyLoadsTheScenesStage) {
    WriteStage(2, 3, OpenFlowers({FlowerColor::None}));
    GameController& controller = Edit(2, 3);

    EXPECT_EQ(GameController::Ins(), nullptr);
    EXPECT_EQ(controller.nodes.Size(), 2u);
    EXPECT_EQ(dynamic_cast<Flower&>(controller.GetNode(1)).Color, FlowerColor::None) << "no draw";
    EXPECT_TRUE(controller.RandomMaterialOrder ==
                (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(StoredAttempt(), 0);
    EXPECT_TRUE(analytics->events.empty());
    StepFrames(2);
    EXPECT_FALSE(controller.IsStageComplete());
}

TEST_F(GameControllerTest, TunnelsDrawBeforeFlowersAndEveryDrawCountsDown) {
    Stage stage{{FlowerAt(1, FlowerColor::None), TunnelAt(201, {FlowerColor::None, A}),
                 TunnelAt(202, {FlowerColor::None})},
                {},
                Counts({{3, 2}, {5, 1}})};
    WriteStage(1, 1, stage);
    GameController& controller = Play();

    EXPECT_EQ(controller.RandomFlowerColorData(), std::vector<int32_t>(15, 0));
    EXPECT_THAT((std::vector{NodeOf<Tunnel>(201).FlowerColors()[0], NodeOf<Tunnel>(202).FlowerColors()[0],
                             NodeOf<Flower>(1).Color}),
                UnorderedElementsAre(FlowerColor::Color3, FlowerColor::Color3, FlowerColor::Color5));
    EXPECT_EQ(NodeOf<Tunnel>(201).FlowerColors()[1], A);
    EXPECT_EQ(controller.RandomColorData, Counts({{3, 2}, {5, 1}})) << "the editor's counts stay the file's";

    // With two draws for three open colours, the flower first in the file is the one left without.
    stage.counts = Counts({{3, 2}});
    WriteStage(1, 1, stage);
    Play();
    EXPECT_EQ(NodeOf<Tunnel>(201).FlowerColors()[0], FlowerColor::Color3);
    EXPECT_EQ(NodeOf<Tunnel>(202).FlowerColors()[0], FlowerColor::Color3);
    EXPECT_EQ(NodeOf<Flower>(1).Color, FlowerColor::None);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No colour left to draw")));
    EXPECT_EQ(Events("level_start").size(), 1u) << "the failed start raised no event";
}

TEST_F(GameControllerTest, ADrawTakesOnlyColoursWithCountsLeftAndFailsCleanlyWhenNoneIsLeft) {
    const struct {
        const char* name;
        std::optional<std::vector<int32_t>> counts;
        std::vector<FlowerColor> draws;
    } cases[] = {
        {"only colour 7", Counts({{7, 1}}), {FlowerColor::Color7}},
        {"None is drawn like any colour", Counts({{0, 1}}), {FlowerColor::None}},
        {"entries past 14 are no candidates", Counts({{15, 3}}, 16), {}},
        {"a short list", std::vector<int32_t>{0, 2}, {FlowerColor::Color1, FlowerColor::Color1}},
        {"an empty list", std::vector<int32_t>{}, {}},
        {"a null list", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStage(1, 1, {{Node(NodeType::Start, 301)}, {}, c.counts});
        GameController& controller = Play();
        for (const FlowerColor expected : c.draws)
            EXPECT_EQ(controller.GetRandomColorFromList(), expected);
        EXPECT_THAT([&] { controller.GetRandomColorFromList(); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("No colour left to draw")));
    }
}

TEST_F(GameControllerTest, TheLastStageIsAskedOfTheLevelsInfoEntryOfTheLoopedLevel) {
    // Positions and level numbers disagree, so the answer shows which one is read.
    WriteLevelsInfo(13, 22, {3, 1, 2}, {20, 21, 13});
    WriteStage(23, 1, OpenFlowers({A}));
    GameController& controller = Play(23);
    EXPECT_FALSE(controller.IsLastStage(-1));
    controller.StageIndex = 2;
    EXPECT_TRUE(controller.IsLastStage(-1));
    EXPECT_FALSE(controller.IsLastStage(20)) << "level 20 has three stages";
    EXPECT_THROW(controller.IsLastStage(14), std::runtime_error) << "no entry for level 14";
}

TEST_F(GameControllerTest, WinningStageOneMovesTheCameraOutThenBuildsStageTwoBehindItsEntry) {
    WriteLevelsInfo(1, 1, {2});
    WriteStage(1, 1, {{Node(NodeType::Start, 301)}, {}}); // nothing to collect: won at the first check
    WriteStage(1, 2, OpenFlowers({A, A, B}));
    Play();
    Wait(STEP);
    GameController& controller = Controller();
    ASSERT_TRUE(controller.IsStageComplete());
    EXPECT_EQ(controller.StageIndex, 2);
    const float stageTimes = controller.StageTimes();
    EXPECT_NEAR(stageTimes, STEP, 1e-4f);

    Wait(GameController::SUCCESS_DELAY - STEP);
    EXPECT_EQ(CameraPosition().x, 0.0f) << "the exit waits 1.5 s";
    Wait(CAMERA_SECONDS / 2);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, GameController::CAMERA_EXIT_X);
    EXPECT_EQ(controller.nodes.Size(), 1u) << "stage 1 stays until the camera is out";

    Wait(CAMERA_SECONDS / 2 + 2 * STEP);
    EXPECT_EQ(controller.nodes.Size(), 4u) << "stage 2 is built";
    EXPECT_FALSE(controller.IsStageComplete());
    EXPECT_LT(CameraPosition().x, -29.0f) << "the camera enters from -30";
    EXPECT_EQ(CameraPosition().y, 0.0f);
    EXPECT_EQ(CameraPosition().z, -20.0f);
    EXPECT_EQ(controller.StageTimes(), stageTimes) << "kept across the stage start";
    EXPECT_TRUE(controller.MoveSequence().empty());
    auto* plate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    EXPECT_EQ(plate->stageText->GetText(), "Stage 2");
    EXPECT_EQ(Events("level_start").size(), 2u);

    Wait(CAMERA_SECONDS / 2);
    EXPECT_GT(CameraPosition().x, GameController::CAMERA_ENTRY_X);
    EXPECT_LT(CameraPosition().x, 0.0f);
    Wait(CAMERA_SECONDS / 2 + 2 * STEP);
    EXPECT_EQ(CameraPosition().x, 0.0f);
}

TEST_F(GameControllerTest, SkippingLevelFourReportsASkipAndReloadsOnLevelFiveWithAFirstAttempt) {
    WriteStage(4, 1, OpenFlowers({A, B}));
    WriteStage(5, 1, OpenFlowers({C}));
    Play(4);
    Play(4);
    ASSERT_EQ(Controller().AttemptNumber(), 2);

    Controller().OnSkip();
    const auto success = Events("level_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].parameters.At("complete_type"),
              Modules::Utility::Parameters::ParameterValue(std::string("skip")));
    EXPECT_EQ(success[0].parameters.At("level_index"), Modules::Utility::Parameters::ParameterValue(4));
    EXPECT_EQ(StoredLevel(), 5);
    EXPECT_EQ(StoredAttempt(), 0);

    StepFrames(1);
    EXPECT_EQ(Controller().LevelIndex, 5);
    EXPECT_EQ(Controller().StageIndex, 1);
    EXPECT_EQ(Controller().AttemptNumber(), 1);
    EXPECT_EQ(NodeOf<Flower>(1).Color, C);
}

// The largest level number is the last: won or skipped, it is played again through its looped level, never
// followed by a negative number that no level loops to. Attempts stop at the largest count too.
TEST_F(GameControllerTest, TheLargestLevelAndAttemptNumbersStayTheLargest) {
    constexpr int32_t LARGEST = std::numeric_limits<int32_t>::max();
    WriteStage(7, 1, OpenFlowers({A, A, A})); // the loop 1..10 takes the largest level to level 7
    const struct {
        const char* way;
        void (*end)();
    } ways[] = {
        {"won",
         [] {
             Wait(FILL_SECONDS + STEP);
             for (const int32_t id : {1, 2, 3})
                 Tap(id);
             Wait(STEP);
             ASSERT_EQ(Controller().GameEndType(), "success");
             GameController::LoadLevelSr();
         }},
        {"skipped", [] { Controller().OnSkip(); }},
    };
    for (const auto& [way, end] : ways) {
        SCOPED_TRACE(way);
        PersistenceManager::Set(LevelSystem::PersistedTypes::LevelAttemptNumber, LARGEST);
        EXPECT_EQ(Play(LARGEST).AttemptNumber(), LARGEST);
        EXPECT_EQ(StoredAttempt(), LARGEST);

        end();
        EXPECT_EQ(StoredLevel(), LARGEST);
        EXPECT_EQ(StoredMainLevel(), LARGEST);
        StepFrames(1);
        EXPECT_EQ(Controller().LevelIndex, LARGEST);
        EXPECT_EQ(Controller().AttemptNumber(), 1);
        EXPECT_EQ(NodeOf<Flower>(1).Color, A);
    }
}

TEST_F(GameControllerTest, EditorToolsStoreTheLevelToPlayAndTheDebugPanelReloads) {
    WriteStage(1, 1, OpenFlowers({A}));
    WriteStage(8, 1, OpenFlowers({B}));
    GameController& controller = Play();
    controller.LevelIndex = 6;
    controller.PlayCurrentLevel();
    EXPECT_EQ(GameController::LevelIndexStaged(), 6);
    controller.SetLevelIndex(9, 2);
    EXPECT_EQ(StoredLevel(), 9);
    GameController::SetLevelIndexStaged(8);
    GameController::LoadLevelSr();
    StepFrames(1);
    EXPECT_EQ(Controller().LevelIndex, 8);
    EXPECT_EQ(NodeOf<Flower>(1).Color, B);
}

// The framework's level number, which level-limited A/B tests read, is the level being played after every
// change of it: the start (a store from before the two were kept together), a won level, a skip, and the
// setter of the editor tools, the debug panel and the command line.
TEST_F(GameControllerTest, TheFrameworksLevelFollowsEveryChangeOfTheLevelToPlay) {
    for (const int level : {3, 4, 5})
        WriteStage(level, 1, OpenFlowers({A, A, A}));
    PersistenceManager::Set(LevelSystem::PersistedTypes::MainLevelIndex, 1);
    Play(3);
    EXPECT_EQ(StoredMainLevel(), 3) << "start";

    Wait(FILL_SECONDS + STEP);
    for (const int32_t id : {1, 2, 3})
        Tap(id);
    Wait(STEP);
    ASSERT_EQ(Controller().GameEndType(), "success");
    EXPECT_EQ(StoredLevel(), 4);
    EXPECT_EQ(StoredMainLevel(), 4) << "won";

    Play(4);
    Controller().OnSkip();
    EXPECT_EQ(StoredLevel(), 5);
    EXPECT_EQ(StoredMainLevel(), 5) << "skip";

    GameController::SetLevelIndexStaged(9);
    EXPECT_EQ(StoredLevel(), 9);
    EXPECT_EQ(StoredMainLevel(), 9) << "setter";
}

TEST_F(GameControllerTest, AStageWithoutItsOwnFileReadsTheLoopedLevelsStage) {
    WriteLevelsInfo(5, 10, std::vector<int>(10, 2));
    Stage looped = OpenFlowers({D});
    WriteStage(6, 2, looped);
    EXPECT_EQ(GameController::GetLevelData(12, 2).Index, 6);
    EXPECT_EQ(GameController::GetLevelData(12, 2).custom_level_properties.Nodes, looped.nodes);
    EXPECT_THROW(GameController::GetLevelData(12, 1), std::runtime_error) << "Level6-1 is missing too";
}

TEST_F(GameControllerTest, ABrokenStageFileStopsTheStageStartAndIsNeverJudged) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no file", ""},
        {"not JSON", "{"},
        {"null nodes", R"({"custom_level_properties": {"Nodes": null}})"},
        {"null connections", R"({"custom_level_properties": {"Connections": null}})"},
        {"no position",
         R"({"custom_level_properties": {"Nodes": [{"Type": 3, "Id": 301, "Rotation": {}}]}})"},
        {"no rotation",
         R"({"custom_level_properties": {"Nodes": [{"Type": 3, "Id": 301, "Position": {}}]}})"},
        {"duplicate id", R"({"custom_level_properties": {"Nodes": [
            {"Type": 3, "Id": 301, "Position": {}, "Rotation": {}},
            {"Type": 3, "Id": 301, "Position": {}, "Rotation": {}}]}})"},
        {"channel to nowhere", R"({"custom_level_properties": {
            "Nodes": [{"Type": 3, "Id": 301, "Position": {}, "Rotation": {}}],
            "Connections": [{"Id1": 301, "Id2": 5}]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(LevelsFolder() / "Level1-1.json");
        if (!c.text.empty())
            WriteStageText(1, 1, c.text);
        GameController& controller = Play();
        EXPECT_EQ(TakeErrors().size(), 1u);
        EXPECT_TRUE(Events("level_start").empty());
        // A stage that was never built is neither won nor lost.
        StepFrames(5);
        EXPECT_FALSE(controller.IsStageComplete());
        EXPECT_TRUE(Events("level_success").empty());
        // The start step then finds no level, as a controller without one must.
        TakeErrors();
    }
}

} // namespace
