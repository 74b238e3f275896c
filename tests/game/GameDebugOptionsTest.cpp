#include "GameDebugOptions.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Debug/DebugOptions.h"
#include "engine/Storage/Application.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using Engine::DebugOptions;
using LevelEditor::GameController;
using ::testing::ElementsAre;

// The game as it starts: every start-up hook, then the play scene in play.
class GameDebugOptionsTest : public GameTest {
protected:
    GameDebugOptionsTest() {
        Engine::Application::SetIsPlaying(true);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
        StepFrames(1);
    }

    static const DebugOptions::Tunable<int>& IntOption(const char* category, const char* label) {
        const DebugOptions::Option* option = DebugOptions::Find(category, label);
        if (!option)
            throw std::out_of_range(label);
        return std::get<DebugOptions::Tunable<int>>(option->control);
    }

    static int StoredLevel() {
        return Modules::Utility::LocalPersistence::PersistenceManager::Get(
            LevelEditor::PersistedTypes::StagedLevelIndex);
    }
};

TEST_F(GameDebugOptionsTest, StartUpListsTheLevelSystemAndInputEntries) {
    std::vector<std::string> labels;
    for (const DebugOptions::Option& option : DebugOptions::Options())
        labels.push_back(option.category + "/" + option.label);
    EXPECT_THAT(labels, ElementsAre("Level System/Level Index", "Level System/Load Level",
                                    "Input/Move Threshold Factor"));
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
    factor.set(90);
    EXPECT_EQ(InputControllerBase::GetMoveThresholdFactor(), 90);
}

TEST_F(GameDebugOptionsTest, StatusWithoutAGameControllerSaysSo) {
    Engine::DestroyImmediate(GameController::Ins()->GetGameObject());
    EXPECT_EQ(DebugOptions::Status(), "No stage");
}
