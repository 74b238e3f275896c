/*
 * Takes the controller through the life of a level: start, reload, win, skip, failed load, and the
 * editor's load without play. The tests write stage files, and the level list where it matters,
 * then move the clock with Wait or StepFrames and check the board, the persisted numbers, the
 * events and the log. Persisted attempt numbers carry over from one Play to the next within a
 * test, and some tests rely on that. A requested reload takes effect with the next frame, so they
 * step once before looking at the new controller.
 */
#include "GameControllerTest.h"

#include "GamePlay/LevelLoadErrorScreen.h"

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

// This and the two readers below go to the store and not to the controller, so they show what the
// next start will find.
int StoredAttempt() {
    return PersistenceManager::Get(LevelSystem::PersistedTypes::LevelAttemptNumber);
}
int StoredLevel() {
    return PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex);
}
// The framework keeps its own level number beside the game's StagedLevelIndex; comparing the two
// shows whether they move together.
int StoredMainLevel() {
    return PersistenceManager::Get(LevelSystem::PersistedTypes::MainLevelIndex);
}

// Colours that are not named keep a count of 0. The default size covers colours 0 to 14, and a
// larger one makes room for an entry beyond them. Each colour must be below size, since the index
// is not checked.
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
    // The order is random, so it is sorted and compared with 1 to 12, which proves that each
    // number occurs once without fixing the order.
    std::vector<int32_t> order = controller.RandomMaterialOrder;
    std::ranges::sort(order);
    std::vector<int32_t> materials(12);
    std::iota(materials.begin(), materials.end(), 1);
    EXPECT_EQ(order, materials) << "a shuffle of the material numbers";
    for (size_t index = 0; index < controller.slots.size(); ++index)
        EXPECT_EQ(controller.slots[index]->Index, static_cast<int32_t>(index));
    // OpenFlowers adds a start node with a channel to each flower, so two flowers make 3 nodes and
    // 2 channels.
    EXPECT_EQ(controller.nodes.Size(), 3u);
    EXPECT_EQ(controller.connections.Size(), 2u);
    EXPECT_EQ(CameraPosition(), glm::vec3(0.0f, 0.0f, -20.0f)) << "stage 1 has no camera move";
    EXPECT_FALSE(Engine::Tweens::IsTweening(controller.CameraTransform()->GetId()));
    EXPECT_EQ(controller.topLand->GetPosition(), glm::vec3(3.0f, 2.0f, 7.0f)) << "at the highest node";

    ASSERT_EQ(Events("level_start").size(), 1u);
    auto* plate = Engine::FindFirstObjectOfType<Modules::UI::LevelInfoPlate::LevelInfoPlate>();
    EXPECT_EQ(plate->levelNameText->GetText(), "Level 1");
    EXPECT_EQ(plate->stageText->GetText(), "Stage 1");

    // Copied before the reload, because the controller read afterwards is a new one with an id of
    // its own.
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
    // Destruction is only requested at this point. The frame stepped below gives the duplicate a
    // chance to run its checks, and since a board with nothing to collect counts as won, running
    // them would raise a level_success.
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
    // None is a colour still to be drawn when the stage is played. The editor leaves it as it is,
    // keeps the material order unshuffled and counts no attempt.
    EXPECT_EQ(dynamic_cast<Flower&>(controller.GetNode(1)).Color, FlowerColor::None) << "no draw";
    EXPECT_TRUE(controller.RandomMaterialOrder ==
                (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(StoredAttempt(), 0);
    EXPECT_TRUE(analytics->events.empty());
    StepFrames(2);
    EXPECT_FALSE(controller.IsStageComplete());
}

TEST_F(GameControllerTest, TunnelsDrawBeforeFlowersAndEveryDrawCountsDown) {
    // Three None entries meet three draws, two of colour 3 and one of colour 5. Which entry gets
    // which is random, so the result is compared without order. The fixed A in tunnel 201 uses up
    // no draw.
    Stage stage{{FlowerAt(1, FlowerColor::None), TunnelAt(201, {FlowerColor::None, A}),
                 TunnelAt(202, {FlowerColor::None})},
                {},
                Counts({{3, 2}, {5, 1}})};
    WriteStage(1, 1, stage);
    GameController& controller = Play();

    // Two lists are kept apart: RandomFlowerColorData() is counted down to zero by the draws,
    // while RandomColorData still holds what the file gave.
    EXPECT_EQ(controller.RandomFlowerColorData(), std::vector<int32_t>(15, 0));
    EXPECT_THAT((std::vector{NodeOf<Tunnel>(201).FlowerColors()[0], NodeOf<Tunnel>(202).FlowerColors()[0],
                             NodeOf<Flower>(1).Color}),
                UnorderedElementsAre(FlowerColor::Color3, FlowerColor::Color3, FlowerColor::Color5));
    EXPECT_EQ(NodeOf<Tunnel>(201).FlowerColors()[1], A);
    EXPECT_EQ(controller.RandomColorData, Counts({{3, 2}, {5, 1}})) << "the editor's counts stay the file's";

    // With two draws for three open colours, the flower first in the file is the one left without, and the
    // stage cannot be built.
    stage.counts = Counts({{3, 2}});
    WriteStage(1, 1, stage);
    Play();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Node 1: No colour left to draw")));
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
    // The stage has only a start node, so building it draws nothing and the counts are still full
    // here. After the expected colours one more draw must throw: the list {0, 2} gives colour 1
    // twice and then fails.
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
    // The loop runs from 13 to 22, so level 23 starts over at level 13. Its entry is the third,
    // with 2 stages: stage 1 is not the last and stage 2 is. An argument of -1 asks about the
    // level being played.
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
    // The stage number moves on at the win, while the nodes of stage 1 are still on the board.
    EXPECT_EQ(controller.StageIndex, 2);
    const float stageTimes = controller.StageTimes();
    EXPECT_NEAR(stageTimes, STEP, 1e-4f);

    // The win came after one step, so this wait ends one step before the camera's exit begins.
    Wait(GameController::SUCCESS_DELAY - STEP);
    EXPECT_EQ(CameraPosition().x, 0.0f) << "the exit waits 1.5 s";
    Wait(CAMERA_SECONDS / 2);
    EXPECT_GT(CameraPosition().x, 0.0f);
    EXPECT_LT(CameraPosition().x, GameController::CAMERA_EXIT_X);
    EXPECT_EQ(controller.nodes.Size(), 1u) << "stage 1 stays until the camera is out";

    // The rest of the exit plus two steps ends just past the build of stage 2, when the entry has
    // hardly begun and x is still close to -30.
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
    // Level 4 is started twice to bring the attempt to 2; otherwise the return to a first attempt
    // on level 5 would not show.
    Play(4);
    ASSERT_EQ(Controller().AttemptNumber(), 2);

    Controller().OnSkip();
    const auto success = Events("level_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].parameters.At("complete_type"),
              Modules::Utility::Parameters::ParameterValue(std::string("skip")));
    // The event names level 4, the one skipped, although the store points to level 5 once the same
    // call is over.
    EXPECT_EQ(success[0].parameters.At("level_index"), Modules::Utility::Parameters::ParameterValue(4));
    EXPECT_EQ(StoredLevel(), 5);
    // The skip clears the stored attempt to 0 and the start after the reload counts it up, which
    // gives attempt 1.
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
    // The largest number is 2147483647. It ends in 7, so counting round a loop of ten levels from
    // 1 arrives at level 7.
    WriteStage(7, 1, OpenFlowers({A, A, A})); // the loop 1..10 takes the largest level to level 7
    const struct {
        const char* way;
        // Lambdas without captures convert to this plain function pointer. A failing ASSERT inside
        // one returns only from the lambda, so the checks after end() still run.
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
        // Set anew for each way, because the one before ended with the attempts reset. Adding one
        // to this value would overflow, so the start has to hold it where it is.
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
    // Levels 6 and 9 have no stage file here; these calls are checked only for the number they
    // store. The one reload at the end builds level 8, the last number stored.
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
    // The framework's number is set apart from level 3 so that the start has something to bring
    // into line.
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

    // The store is checked straight after the call, so the setter has to write both numbers itself
    // without help from a reload.
    GameController::SetLevelIndexStaged(9);
    EXPECT_EQ(StoredLevel(), 9);
    EXPECT_EQ(StoredMainLevel(), 9) << "setter";
}

TEST_F(GameControllerTest, AStageWithoutItsOwnFileReadsTheLoopedLevelsStage) {
    // The loop from 5 to 10 is six levels long, so level 11 reads level 5 and level 12 reads level
    // 6. The Index of the returned record shows which level was read.
    WriteLevelsInfo(5, 10, std::vector<int>(10, 2));
    Stage looped = OpenFlowers({D});
    WriteStage(6, 2, looped);
    EXPECT_EQ(GameController::GetLevelData(12, 2).Index, 6);
    EXPECT_EQ(GameController::GetLevelData(12, 2).custom_level_properties.Nodes, looped.nodes);
    EXPECT_THROW(GameController::GetLevelData(12, 1), std::runtime_error) << "Level6-1 is missing too";
}

// A stage that cannot be read or built stops its start and nothing else: the error is logged and reported
// with the level, the stage and the reader's reason, the board is left empty with no tap taken and no level
// started, and the error screen names the level.
TEST_F(GameControllerTest, AStageThatCannotBeLoadedIsReportedAndShowsTheErrorScreen) {
    // A well-formed stage, needed so that the truncated case fails because of the cut and not
    // because of its content.
    const std::string valid = Engine::Json::Write([this] {
        GameController::LevelRecord record;
        record.custom_level_properties.Nodes = OpenFlowers({A, A, A}).nodes;
        return record.ToJson();
    }());
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no file", "", "Resource not found"},
        {"truncated", valid.substr(0, valid.size() / 2), "is not valid JSON"},
        {"a value of the wrong type", R"({"custom_level_properties": {"Nodes": 3}})", "Nodes"},
        {"null nodes", R"({"custom_level_properties": {"Nodes": null}})", "Nodes list is null"},
        {"null connections", R"({"custom_level_properties": {"Connections": null}})",
         "Connections list is null"},
        {"no position", R"({"custom_level_properties": {"Nodes": [{"Type": 3, "Id": 301, "Rotation": {}}]}})",
         "has no Position"},
        {"no rotation", R"({"custom_level_properties": {"Nodes": [{"Type": 3, "Id": 301, "Position": {}}]}})",
         "has no Rotation"},
        {"duplicate id", R"({"custom_level_properties": {"Nodes": [
            {"Type": 3, "Id": 301, "Position": {}, "Rotation": {}},
            {"Type": 0, "Id": 1, "Position": {}, "Rotation": {}},
            {"Type": 3, "Id": 301, "Position": {}, "Rotation": {}}]}})",
         "Node id 301 is already in the stage"},
        {"channel to nowhere", R"({"custom_level_properties": {
            "Nodes": [{"Type": 3, "Id": 301, "Position": {}, "Rotation": {}}],
            "Connections": [{"Id1": 301, "Id2": 5}]}})",
         "No node 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before is removed first, and a case with empty text writes none,
        // which leaves the stage missing. The call does not fail when there is no file to remove.
        std::filesystem::remove(LevelsFolder() / "Level1-1.json");
        if (!c.text.empty())
            WriteStageText(1, 1, c.text);
        // Events pile up from case to case, so the list is emptied to let the size checks below
        // count this case alone.
        analytics->events.clear();
        GameController& controller = Play();

        ASSERT_TRUE(controller.StageLoadError());
        const std::string& reason = *controller.StageLoadError();
        EXPECT_THAT(reason, HasSubstr(c.reason));
        EXPECT_THAT(TakeErrors(), ElementsAre("Level 1 stage 1 could not be loaded: " + reason));
        const auto reports = Events("level_load_error");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].parameters.At("level_index"), Modules::Utility::Parameters::ParameterValue(1));
        EXPECT_EQ(reports[0].parameters.At("stage_index"), Modules::Utility::Parameters::ParameterValue(1));
        const auto& sentReason = std::get<std::string>(reports[0].parameters.At("reason"));
        // The event may carry a shortened reason, but it must be the beginning of the full one,
        // which the log line holds whole.
        EXPECT_LE(sentReason.size(), GameController::LOAD_ERROR_REASON_LENGTH);
        EXPECT_TRUE(reason.starts_with(sentReason)) << sentReason;
        // In the duplicate id case two good nodes come before the failing one, and in the last
        // case the node list is fine and only a channel fails. Whatever was built by then has to
        // be cleared again.
        EXPECT_EQ(LevelParent().GetChildCount(), 0) << "nothing half built stays";
        EXPECT_FALSE(Modules::Utility::InputController::InputControllerBase::Instance()->IsInputEnabled());
        EXPECT_TRUE(Events("level_start").empty());

        // A stage that was never built is neither won nor lost; the screen shows at the next frame.
        StepFrames(5);
        // An empty board would count as won at the first check, so the frames stepped here show
        // that the checks stay off after a failed load.
        EXPECT_FALSE(controller.IsStageComplete());
        EXPECT_TRUE(Events("level_success").empty());
        const auto* screen = Engine::FindFirstObjectOfType<GamePlay::LevelLoadErrorScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->titleText->GetText(), "Level 1\ncould not be loaded");
        EXPECT_TRUE(screen->skipButton->GetGameObject().IsActiveInHierarchy());
    }
}

// Skip on the error screen of a level's later stage goes on to the next level from its first attempt, and
// reports no success for the level the player never finished.
TEST_F(GameControllerTest, SkippingALevelThatCannotBeLoadedPlaysTheNextAndReportsNoSuccess) {
    WriteLevelsInfo(1, 2, {2, 1});
    WriteStage(1, 1, {{Node(NodeType::Start, 301)}, {}}); // nothing to collect: won at the first check
    WriteStageText(1, 2, "{");
    WriteStage(2, 1, OpenFlowers({B}));
    Play();
    // Long enough for the win at the first check, the delay after it, the camera's exit and the
    // attempt to build stage 2.
    Wait(GameController::SUCCESS_DELAY + CAMERA_SECONDS + 2 * STEP);
    ASSERT_EQ(Controller().StageIndex, 2);
    ASSERT_TRUE(Controller().StageLoadError());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level 1 stage 2 could not be loaded: ")));
    ASSERT_EQ(Events("level_load_error").size(), 1u);
    EXPECT_EQ(Events("level_load_error")[0].parameters.At("stage_index"),
              Modules::Utility::Parameters::ParameterValue(2));
    StepFrames(1);
    auto* screen = Engine::FindFirstObjectOfType<GamePlay::LevelLoadErrorScreen>();
    ASSERT_NE(screen, nullptr);

    screen->OnSkipClick();
    // The click asks for a reload, and this frame carries it out; the controller read below is the
    // one for level 2.
    StepFrames(1);

    EXPECT_EQ(Controller().LevelIndex, 2);
    EXPECT_EQ(Controller().AttemptNumber(), 1);
    EXPECT_FALSE(Controller().StageLoadError());
    EXPECT_EQ(NodeOf<Flower>(1).Color, B);
    const auto successes = Events("level_success");
    ASSERT_EQ(successes.size(), 1u) << "stage 1's win only";
    EXPECT_EQ(successes[0].parameters.At("complete_type"),
              Modules::Utility::Parameters::ParameterValue(std::string("success")));
}

// The board is what the camera shows once it rests, at the scene's place for the first stage and at the end
// of the entry move for later ones: one warning names every node of a stage outside it.
TEST_F(GameControllerTest, OneWarningNamesTheNodesOfAStageThatTheCameraDoesNotShow) {
    WriteLevelsInfo(1, 1, {2});
    WriteStage(1, 1, {{Node(NodeType::Start, 301, {0.0f, 2.0f, 0.0f})}, {}}); // won at the first check
    // The camera rests at (0, 0, -20). Flower 2 at z -30 lies behind it, flower 3 at z 1200 is too
    // far away, flower 4 at x 50 is off to the side and tunnel 201 at y 40 is too high. Flower 5
    // at z 100 is deep but still shown.
    WriteStage(1, 2,
               {{Node(NodeType::Start, 301, {0.0f, 2.0f, 0.0f}), FlowerAt(1, A, {1.0f, 2.0f, 0.0f}),
                 FlowerAt(2, A, {0.0f, 0.0f, -30.0f}), FlowerAt(3, A, {0.0f, 0.0f, 1200.0f}),
                 FlowerAt(4, A, {50.0f, 0.0f, 0.0f}), TunnelAt(201, {A}, {0.0f, 40.0f, 0.0f}),
                 FlowerAt(5, A, {0.0f, 0.0f, 100.0f})},
                {}});
    Play();
    EXPECT_EQ(log->Count(Engine::LogType::Warning), 0u) << "stage 1 lies on the board";

    Wait(GameController::SUCCESS_DELAY + CAMERA_SECONDS + 2 * STEP);
    // The warning is already in the log while the camera is on its way in, so it cannot depend on
    // where the entry move happens to stand.
    ASSERT_EQ(Controller().nodes.Size(), 7u) << "stage 2 is built, its camera still entering";

    std::vector<std::string> warnings;
    for (const auto& line : log->lines)
        if (line.type == Engine::LogType::Warning)
            warnings.push_back(line.message);
    // ElementsAre with a single string also rules out a second warning. The ids are listed in the
    // order of the file.
    EXPECT_THAT(warnings,
                ElementsAre("Level 1 stage 2: nodes 2, 3, 4, 201 lie outside the board the camera shows"));
}

} // namespace
