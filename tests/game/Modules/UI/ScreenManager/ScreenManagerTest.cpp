/*
 * Drives ScreenManager through showing, reuse, prewarming, scene changes and failures, using
 * RecordingScreen templates in place of two of the screens. Screens and the analytics platform
 * write into one shared journal, so a single comparison checks the order of sorting, preparation
 * and reporting across them. The fixture registers its templates and initialises the scene handler
 * and the manager, while each test boots the scene itself and can therefore swap resources or
 * templates first.
 */
#include "Modules/UI/ScreenManager/ScreenManager.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/UI/ScreenManager/ScreenSortingHelper.h"
#include "Modules/UI/ScreenManager/ScreenTypeNames.h"
#include "Modules/Utility/SceneHandler/SceneHandler.h"
#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "RecordingScreen.h"
#include "ScreenAssetFolder.h"
#include "engine/Core/Boot.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Template.h"
#include "engine/Physics/Camera.h"
#include "engine/Storage/Application.h"
#include "engine/UI/Canvas.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::UI::ScreenManager::BaseScreenParameters;
using Modules::UI::ScreenManager::ScreenManager;
using Modules::UI::ScreenManager::ScreenSortingHelper;
using Modules::UI::ScreenManager::ScreenType;
using Modules::Utility::Parameters::ParameterMap;
using Modules::Utility::SceneHandler::SceneHandler;
using Modules::Utility::SceneHandler::SceneType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

class ScreenManagerTest : public GameTest {
protected:
    static constexpr const char* OTHER_SCENE = "Boot"; // a scene that is no SceneType member

    // The fields below are already built when this body runs, so the templates can capture the
    // journal and the list of created screens by reference.
    ScreenManagerTest() {
        // The play scene starts analytics only while playing: the screens' reports are the only events here.
        Engine::Application::SetIsPlaying(false);
        Modules::Analytics::Core::Analytics::AddPlatform(platform);
        for (ScreenType type : {ScreenType::SuccessScreen, ScreenType::FailScreen})
            Engine::Templates::Register(
                ScreenManager::TemplatePath(type),
                RecordingScreen::MakeTemplate(Engine::EnumToString(type), journal, created));
        Engine::SceneManager::RegisterScene(OTHER_SCENE, [] {});
        SceneHandler::Init();
        ScreenManager::Init();
    }

    // Requests the load and steps one frame so that it takes effect. After a boot into the play
    // scene this loads LevelEditor again, which still counts as leaving the scene.
    static void ChangeScene() {
        SceneHandler::LoadScene(SceneType::LevelEditor);
        StepFrames(1);
    }

    // The screen canvases at the top of the active scene.
    static std::vector<Engine::GameObject*> ScreenCanvases() {
        std::vector<Engine::GameObject*> canvases;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootObjects())
            if (root->GetName() == ScreenManager::SCREEN_CANVAS_TEMPLATE)
                canvases.push_back(root);
        // Returns every match instead of the first, so tests can also check that no second canvas
        // was made.
        return canvases;
    }

    // "<name> active" or "<name> inactive" for every screen under the screen canvas.
    static std::vector<std::string> ScreensUnderCanvas() {
        // Screens are listed in child order, so comparisons with ElementsAre also check the order
        // in which they were put under the canvas.
        std::vector<std::string> screens;
        for (Engine::GameObject* canvas : ScreenCanvases()) {
            const Engine::Transform& transform = canvas->GetTransform();
            for (size_t i = 0; i < transform.GetChildCount(); ++i) {
                const Engine::GameObject& screen = transform.GetChild(i).GetGameObject();
                screens.push_back(screen.GetName() + (screen.IsActiveSelf() ? " active" : " inactive"));
            }
        }
        return screens;
    }

    // Must be declared before the platform, whose initialiser takes its address.
    std::vector<std::string> journal;
    std::vector<Engine::Ref<RecordingScreen>> created;
    std::shared_ptr<RecordingAnalyticsPlatform> platform =
        std::make_shared<RecordingAnalyticsPlatform>("analytics", &journal);
    // Both screens are listed with None, so nothing is prewarmed unless a test puts its own asset
    // folder in place.
    ScreenAssetFolder assets{R"([{"Name": "SuccessScreen", "PrewarmScenes": "None"},
                                 {"Name": "FailScreen", "PrewarmScenes": "None"}])"};
};

TEST_F(ScreenManagerTest, TheFirstShowingPreparesOnceAndEveryShowingRunsTheWholeSequence) {
    Engine::Boot({}, Game::PLAY_SCENE);
    const BaseScreenParameters parameters;

    ScreenManager::ShowScreen(ScreenType::SuccessScreen);
    ScreenManager::ShowScreen(ScreenType::SuccessScreen, &parameters);

    // Sorting runs before preparation, which is why PrepareOnce already sees order 10. Showing the
    // visible screen again takes a further slot, so the second Prepare sees 20, and PrepareOnce
    // does not run again.
    EXPECT_THAT(journal, ElementsAre("SuccessScreen PrepareOnce 10", "SuccessScreen Prepare 10",
                                     "analytics SendEvent popup_open", "SuccessScreen Prepare 20",
                                     "analytics SendEvent popup_open"));
    ASSERT_EQ(created.size(), 1u);
    // Compares addresses: the screen must receive the caller's own parameters object, not a copy.
    EXPECT_EQ(created[0]->lastParameters, &parameters);
    EXPECT_THAT(ScreensUnderCanvas(), ElementsAre("SuccessScreen active"));
    ASSERT_EQ(ScreenCanvases().size(), 1u);
    const Engine::Canvas& canvas = *ScreenCanvases()[0]->GetComponent<Engine::Canvas>();
    EXPECT_EQ(canvas.GetRenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.GetWorldCamera(), Engine::Camera::Main());
    EXPECT_NE(canvas.GetWorldCamera(), nullptr);
    EXPECT_EQ(canvas.GetSortingLayerName(), "Screens");
    // The shared canvas stays at order 0, below the screens, whose own orders start at 10.
    EXPECT_EQ(canvas.GetSortingOrder(), 0);
}

TEST_F(ScreenManagerTest, AHiddenScreenIsReusedWithOnlyItsPreparationAndItsSlot) {
    Engine::Boot({}, Game::PLAY_SCENE);
    ScreenManager::ShowScreen(ScreenType::SuccessScreen);
    ScreenManager::ShowScreen(ScreenType::FailScreen);
    // Instances are recorded in the order they are built, so index 1 is the FailScreen. Its
    // template adds no transition, and the hide shows at once without stepping frames.
    created[1]->HideScreen();
    EXPECT_THAT(ScreensUnderCanvas(), ElementsAre("SuccessScreen active", "FailScreen inactive"));
    // Two showings moved the counter from 10 to 30, and one hide gives back 10.
    EXPECT_EQ(ScreenSortingHelper::GetCurrentBaseSorting(), 20);

    journal.clear();
    ScreenManager::ShowScreen(ScreenType::FailScreen);
    // The freed slot 20 is taken again, and neither a new instance nor a second PrepareOnce
    // appears.
    EXPECT_THAT(journal, ElementsAre("FailScreen Prepare 20", "analytics SendEvent popup_open"));
    EXPECT_EQ(created.size(), 2u);
}

TEST_F(ScreenManagerTest, OpeningsReportTheScreenTheSceneAndTheCustomText) {
    Engine::Boot({}, Game::PLAY_SCENE);
    // An absent text and an empty one must report alike: the "custom" key is present in both cases
    // with an empty value.
    const struct {
        const char* name;
        std::function<void()> show;
        const char* expectedCustom;
    } cases[] = {
        {"absent", [] { ScreenManager::ShowScreen(ScreenType::FailScreen); }, ""},
        {"empty", [] { ScreenManager::ShowScreen(ScreenType::FailScreen, nullptr, ""); }, ""},
        {"given", [] { ScreenManager::ShowScreen(ScreenType::FailScreen, nullptr, "from_menu"); },
         "from_menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one event, so those of the previous case have to go first.
        platform->events.clear();
        c.show();

        ASSERT_EQ(platform->events.size(), 1u);
        EXPECT_EQ(platform->events[0].name, "popup_open");
        EXPECT_EQ(platform->events[0].parameters,
                  (ParameterMap{{"popup_name", std::string("FailScreen")},
                                {"popup_scene", std::string("LevelEditor")},
                                {"custom", std::string(c.expectedCustom)},
                                {"user_id", Modules::Utility::YarvID::YarvIdHelper::GetID()}}));
    }
}

TEST_F(ScreenManagerTest, ScreensListedForTheLoadedSceneArePrewarmedInactiveAndUnreported) {
    // Takes the place of the fixture's asset folder while it lives. The lower-case name shows that
    // case is ignored, None matches no scene, and -1 has every flag set, so it matches LevelEditor
    // too.
    ScreenAssetFolder prewarming(R"([{"Name": "successscreen", "PrewarmScenes": ["LevelEditor"]},
                                     {"Name": "FailScreen", "PrewarmScenes": "None"},
                                     {"Name": "DefaultInfoScreen", "PrewarmScenes": -1}])");
    // The handler reports a first scene that is no SceneType member as None.
    Engine::Boot({}, OTHER_SCENE);
    // Under a scene reported as None even the -1 item prewarms nothing, and no screen canvas is
    // created either.
    EXPECT_THAT(ScreenCanvases(), IsEmpty());

    ChangeScene();
    EXPECT_THAT(ScreensUnderCanvas(), ElementsAre("SuccessScreen inactive", "DefaultInfoScreen inactive"));
    // Prewarming only builds the instances: preparation and the analytics report both wait for a
    // real showing.
    EXPECT_THAT(journal, IsEmpty());

    ScreenManager::ShowScreen(ScreenType::SuccessScreen);
    EXPECT_THAT(journal, ElementsAre("SuccessScreen PrepareOnce 10", "SuccessScreen Prepare 10",
                                     "analytics SendEvent popup_open"));
    // The showing used the prewarmed instance; a count of 2 would mean that it had been built
    // again.
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(ScreenManagerTest, LeavingTheSceneDropsThePoolAndRestartsTheDrawingOrder) {
    Engine::Boot({}, Game::PLAY_SCENE);
    ScreenManager::ShowScreen(ScreenType::SuccessScreen);
    ScreenManager::ShowScreen(ScreenType::FailScreen);
    // A Ref tests false once its object is destroyed, so this one and those in the created list
    // can be checked after the scene is gone.
    const Engine::Ref<Engine::GameObject> oldCanvas = ScreenCanvases().at(0);

    ChangeScene();
    EXPECT_FALSE(created[0]);
    EXPECT_FALSE(created[1]);
    EXPECT_FALSE(oldCanvas);
    EXPECT_THAT(ScreenCanvases(), IsEmpty());

    journal.clear();
    ScreenManager::ShowScreen(ScreenType::FailScreen);
    // The fresh instance runs PrepareOnce again and gets order 10, although the two earlier
    // screens took slots 10 and 20 and were never hidden.
    EXPECT_THAT(journal, ElementsAre("FailScreen PrepareOnce 10", "FailScreen Prepare 10",
                                     "analytics SendEvent popup_open"));
    ASSERT_EQ(created.size(), 3u);
    EXPECT_TRUE(created[2]);
    EXPECT_EQ(ScreenCanvases().size(), 1u);
}

TEST_F(ScreenManagerTest, ShowingAMissingTemplateOrATemplateWithoutAScreenIsAnErrorNamingIt) {
    Engine::Boot({}, Game::PLAY_SCENE);
    // Only the canvas stays, so no screen the game registers can fill the missing template.
    const Engine::Template canvas = Engine::Templates::Get(ScreenManager::SCREEN_CANVAS_TEMPLATE);
    // The canvas template was copied out beforehand, so it survives the reset and can be
    // registered again.
    Engine::Templates::Reset();
    Engine::Templates::Register(ScreenManager::SCREEN_CANVAS_TEMPLATE, canvas);
    // This builder adds nothing, which gives an object that can be instantiated but has no
    // BaseScreen on it.
    Engine::Templates::Register(ScreenManager::TemplatePath(ScreenType::FailScreen),
                                Engine::Template("FailScreen", [](Engine::GameObject&) {}));
    const struct {
        const char* name;
        std::function<void()> action;
        const char* expectedMessage;
    } cases[] = {
        {"template not registered", [] { ScreenManager::ShowScreen(ScreenType::DefaultSettingsScreen); },
         "\"Screens/DefaultSettingsScreen\""},
        {"template without a screen", [] { ScreenManager::ShowScreen(ScreenType::FailScreen); },
         "\"Screens/FailScreen\" carries no BaseScreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(c.action, ThrowsMessage<std::runtime_error>(HasSubstr(c.expectedMessage)));
    }
    // A failed showing must not be reported as an opening.
    EXPECT_THAT(platform->events, IsEmpty());
}

TEST_F(ScreenManagerTest, APrewarmedNameThatIsNoScreenTypeFailsTheSceneLoadNamingIt) {
    ScreenAssetFolder unknown(R"([{"Name": "ShopScreen", "PrewarmScenes": "LevelEditor"}])");
    // Installed before the boot because the error surfaces as a logged exception during the scene
    // load, not as one thrown to this test.
    const auto log = LogCapture::Install();
    Engine::Boot({}, Game::PLAY_SCENE);

    // The scene's own start may fail too here, for want of a stage among these resources.
    const auto namesIt = [](const LogCapture::Line& line) {
        return line.type == Engine::LogType::Exception &&
               line.message.find("\"ShopScreen\"") != std::string::npos;
    };
    // Counts just the exceptions that name the screen, so other failures of the scene start do not
    // disturb the result, while a repeated report would.
    EXPECT_EQ(std::count_if(log->lines.begin(), log->lines.end(), namesIt), 1);
}
