/*
 * Boots the whole game and checks the debug panel's entries from the outside: that they are
 * listed, that reading and writing them reaches the real game state, and that the event inspector
 * formats the analytics journal correctly. Options are looked up by category and label, then used
 * through the variant they hold: a tunable, an action or a view. Tests compare what an option
 * reports with the store, the controller or the journal behind it.
 */
#include "GameDebugOptions.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugOptions.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using Engine::DebugOptions;
using Engine::DebugTone;
using LevelEditor::GameController;
using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalStatus;
using ::testing::ElementsAre;

// The game as it starts: every start-up hook, then the play scene in play.
class GameDebugOptionsTest : public GameTest {
protected:
    // The playing flag is set before Boot so that the hooks and the scene start as in a running
    // game; the frame after it lets the scene begin before a test looks at it.
    GameDebugOptionsTest() {
        Engine::Application::SetIsPlaying(true);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
        StepFrames(1);
    }

    // Throws for an unknown label, and std::get throws when the option is of another kind, so a
    // renamed or changed entry fails its test with an exception rather than a null access.
    static const DebugOptions::Tunable<int>& IntOption(const char* category, const char* label) {
        const DebugOptions::Option* option = DebugOptions::Find(category, label);
        if (!option)
            throw std::out_of_range(label);
        return std::get<DebugOptions::Tunable<int>>(option->control);
    }

    // The inspector as the panel would show it now.
    static Engine::DebugView Events() {
        return std::get<DebugOptions::View>(DebugOptions::Find("Analytics", "Events")->control).build();
    }

    // Reads the store directly, so that a tunable which merely remembered its own value would be
    // found out.
    static int StoredLevel() {
        return Modules::Utility::LocalPersistence::PersistenceManager::Get(
            LevelEditor::PersistedTypes::StagedLevelIndex);
    }
};

TEST_F(GameDebugOptionsTest, StartUpListsTheLevelSystemAndInputEntries) {
    std::vector<std::string> labels;
    for (const DebugOptions::Option& option : DebugOptions::Options())
        labels.push_back(option.category + "/" + option.label);
    // ElementsAre checks the order too, so moving a registration or adding an entry changes this
    // list.
    EXPECT_THAT(labels, ElementsAre("Level System/Level Index", "Level System/Load Level",
                                    "Input/Move Threshold Factor", "Analytics/Events", "Analytics/Clients"));
    EXPECT_TRUE(std::holds_alternative<DebugOptions::Action>(
        DebugOptions::Find("Level System", "Load Level")->control));
    EXPECT_EQ(DebugOptions::Status(), "Level 1 \u00b7 Stage 1");
}

TEST_F(GameDebugOptionsTest, LevelIndexIsTheStagedLevelAndLoadLevelPlaysIt) {
    const auto& levelIndex = IntOption("Level System", "Level Index");
    EXPECT_EQ(levelIndex.get(), 1);
    levelIndex.set(3);
    EXPECT_EQ(StoredLevel(), 3);
    EXPECT_EQ(levelIndex.get(), 3);
    // Stored only: the stage on screen stays until the level is loaded.
    EXPECT_EQ(GameController::Ins()->LevelIndex, 1);

    // The Ref turns false once its object is destroyed, which proves that the scene was really
    // replaced and not just given a new level number.
    const Engine::Ref<GameController> before(GameController::Ins());
    EXPECT_TRUE(DebugOptions::Invoke("Level System", "Load Level"));
    StepFrames(1);
    EXPECT_FALSE(before);
    ASSERT_NE(GameController::Ins(), nullptr);
    EXPECT_EQ(GameController::Ins()->LevelIndex, 3);
    EXPECT_EQ(DebugOptions::Status(), "Level 3 \u00b7 Stage 1");
}

TEST_F(GameDebugOptionsTest, MoveThresholdFactorIsTheInputControllersTunable) {
    using Modules::Utility::InputController::InputControllerBase;
    const auto& factor = IntOption("Input", "Move Threshold Factor");
    EXPECT_EQ(factor.get(), 65);
    // Read back through the controller's static getter, not the option, to show that both share
    // one value.
    factor.set(90);
    EXPECT_EQ(InputControllerBase::GetMoveThresholdFactor(), 90);
}

TEST_F(GameDebugOptionsTest, StatusWithoutAGameControllerSaysSo) {
    // Destroyed at once rather than at the end of a frame, so the status is asked for with no
    // controller left.
    Engine::DestroyImmediate(GameController::Ins()->GetGameObject());
    EXPECT_EQ(DebugOptions::Status(), "No stage");
}

TEST_F(GameDebugOptionsTest, TheEventInspectorShowsEachPlatformsQueueAndLastEventsNewestFirst) {
    // Only the events of this test, whatever the start-up sent.
    AnalyticsJournal::Reset();
    EXPECT_TRUE(Events().sections.empty());

    size_t queued = 12;
    // The source captures the variable by reference; changing it later stands for a queue that
    // drains while the journal stays the same.
    AnalyticsJournal::SetQueueLengthSource("firebase", [&] { return queued; });
    Engine::Time::BeginFrame(61.25f);
    const uint64_t start =
        AnalyticsJournal::Add("firebase", "level_start", {{"level", "int", "3"}, {"mode", "string", "main"}});
    // Stored as sent from the start, while the firebase events begin as pending and change through
    // SetStatus with the id that Add returned.
    const uint64_t design = AnalyticsJournal::Add("gameanalytics", "design", {}, JournalStatus::Sent);
    // Just short of a minute more: rounds up to the next minute, never to ":60".
    Engine::Time::BeginFrame(58.71f);
    const uint64_t refused = AnalyticsJournal::Add("firebase", "a_name_past_the_limit", {});
    AnalyticsJournal::SetStatus(refused, JournalStatus::Refused, "name longer than 40 characters");

    const Engine::DebugView view = Events();
    ASSERT_EQ(view.sections.size(), 2u);
    const Engine::DebugViewSection& firebase = view.sections[0];
    EXPECT_EQ(firebase.title, "firebase");
    // The two numbers have different origins: 12 comes from the queue source, although the journal
    // holds a single pending firebase event, and 1 is counted from the journal's refused entries.
    EXPECT_EQ(firebase.summary, "queue: 12 pending \u00b7 1 refused");
    EXPECT_THAT(firebase.columns, ElementsAre("Event", "Time", "Status"));
    ASSERT_EQ(firebase.rows.size(), 2u);
    EXPECT_EQ(firebase.rows[0].id, refused);
    // The steps add up to 61.25 + 58.71 = 119.96 s, which is 120.0 in tenths and so 2:00.0.
    // Splitting off the minutes before rounding would print 1:60.0.
    EXPECT_THAT(firebase.rows[0].cells, ElementsAre("a_name_past_the_limit", "2:00.0", "refused"));
    EXPECT_EQ(firebase.rows[0].tone, DebugTone::Failed);
    // A refused event shows its reason as the detail; this one has no parameters to list.
    EXPECT_EQ(firebase.rows[0].detail, "name longer than 40 characters");
    EXPECT_EQ(firebase.rows[1].id, start);
    EXPECT_THAT(firebase.rows[1].cells, ElementsAre("level_start", "1:01.3", "pending"));
    EXPECT_EQ(firebase.rows[1].tone, DebugTone::Waiting);
    // One line per parameter, in the order they were added, built from the name, type and value of
    // the triple.
    EXPECT_EQ(firebase.rows[1].detail, "level (int): 3\nmode (string): main");

    // No queue source and nothing refused: no summary; no parameters: no detail.
    const Engine::DebugViewSection& gameAnalytics = view.sections[1];
    EXPECT_EQ(gameAnalytics.title, "gameanalytics");
    EXPECT_EQ(gameAnalytics.summary, "");
    ASSERT_EQ(gameAnalytics.rows.size(), 1u);
    EXPECT_EQ(gameAnalytics.rows[0].id, design);
    EXPECT_EQ(gameAnalytics.rows[0].tone, DebugTone::Done);
    EXPECT_EQ(gameAnalytics.rows[0].detail, "");

    // Built afresh each time: the queue is read live.
    queued = 0;
    // The refused count stays at 1, as it does not depend on the queue.
    EXPECT_EQ(Events().sections[0].summary, "queue: 0 pending \u00b7 1 refused");
}
