/*
 * Checks SceneHandler on top of the engine's SceneManager: it turns scene names into SceneType
 * values, remembers the current and previous scene, and announces each change. LoadScene sends the
 * unload notice at once, and the load notice follows when the next frame runs. Parameters set
 * before LoadScene belong to that change, and later ones wait for the next. The fixture records
 * each notice together with the current scene at that moment.
 */
#include "Modules/Utility/SceneHandler/SceneHandler.h"

#include "engine/Core/Boot.h"
#include "engine/Core/SceneManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using namespace Modules::Utility::SceneHandler;
using ::testing::ElementsAre;

class SceneHandlerTest : public GameTest {
protected:
    std::vector<std::string> notifications;

    SceneHandlerTest() {
        Engine::SceneManager::RegisterScene("Boot", [] {});
        // Init comes before the subscriptions, and both come before a test boots the engine, so
        // the listeners are in place for the first scene.
        SceneHandler::Init();
        SceneHandler::OnSceneUnload().Subscribe([this](SceneType t) { Note("unload", t); });
        SceneHandler::OnSceneLoad().Subscribe([this](SceneType t) { Note("load", t); });
    }

    void Note(const char* what, SceneType type) {
        notifications.push_back(std::string(what) + " " + Engine::EnumToString(type) + " current " +
                                Engine::EnumToString(SceneHandler::GetCurrentScene()));
    }
};

TEST_F(SceneHandlerTest, TheFirstSceneIsNamedByTheEngine) {
    const struct {
        const char* sceneName;
        SceneType current;
    } cases[] = {{Game::PLAY_SCENE, SceneType::LevelEditor}, {"Boot", SceneType::None}};
    for (const auto& c : cases) {
        // Resetting clears what the fixture or the previous row set up, so content, the extra
        // scene and the handler must all be registered again before booting.
        Game::ResetAllServices();
        Game::RegisterGameContent();
        Engine::SceneManager::RegisterScene("Boot", [] {});
        SceneHandler::Init();
        Engine::Boot({}, c.sceneName);
        EXPECT_EQ(SceneHandler::GetCurrentScene(), c.current) << c.sceneName;
        EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::None);
    }
}

TEST_F(SceneHandlerTest, ReloadingThePlaySceneNotifiesUnloadThenLoad) {
    Engine::Boot({}, Game::PLAY_SCENE);
    // Drops whatever booting announced, so the list holds only the notices of the reload.
    notifications.clear();

    SceneHandler::LoadScene(SceneType::LevelEditor);
    EXPECT_THAT(notifications, ElementsAre("unload LevelEditor current LevelEditor"));
    StepFrames(1);

    EXPECT_THAT(notifications, ElementsAre("unload LevelEditor current LevelEditor",
                                           "load LevelEditor current LevelEditor"));
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::LevelEditor);
}

TEST_F(SceneHandlerTest, ParametersTravelWithExactlyOneSceneChange) {
    Engine::Boot({}, Game::PLAY_SCENE);
    SceneHandler::SetSceneLoadParameter("LevelIndex", 4);
    SceneHandler::LoadScene(SceneType::LevelEditor);
    SceneHandler::SetSceneLoadParameter("LevelIndex", 9); // waits for the change after this one
    StepFrames(1);

    // The value is 4 because LoadScene had already fixed the parameters of this change when 9 was
    // set.
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 4);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("Missing", -1), -1);
    // A missing name gives the default, but asking for a stored value as another type throws, so a
    // mismatch is not hidden.
    EXPECT_THROW(SceneHandler::GetSceneLoadParameter<std::string>("LevelIndex", ""), std::bad_any_cast);

    SceneHandler::LoadScene(SceneType::LevelEditor);
    StepFrames(1);
    EXPECT_EQ(SceneHandler::GetSceneLoadParameter<int>("LevelIndex", -1), 9);
}

TEST_F(SceneHandlerTest, RequestingNoneIsReportedByTheEngine) {
    Engine::Boot({}, Game::PLAY_SCENE);
    EXPECT_THROW(SceneHandler::LoadScene(SceneType::None), std::runtime_error);
    // The scenes have already moved on when the engine refuses the request: None is current and
    // LevelEditor is previous, even though LoadScene threw.
    EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::None);
    EXPECT_EQ(SceneHandler::GetPreviousScene(), SceneType::LevelEditor);
}
