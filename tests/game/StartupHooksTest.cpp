#include "StartupHooks.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/VersionHelper/SessionVersionStatus.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"
#include "Scenes/GameContent.h"
#include "engine/Core/Boot.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/Storage/Resources.h"
#include "support/GameTest.h"
#include "support/ResourceFolder.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Modules::Utility::ABTestSystem::ABHelper;
using Modules::Utility::VersionHelper::SessionVersionStatus;
using Modules::Utility::VersionHelper::VersionHelper;

// The game's start-up on the shipped resources, launch after launch on one device store.
class StartupHooksTest : public GameTest {
protected:
    // A test for new or for existing users only, with one variant.
    static std::string UserTest(const std::string& name, bool forNewUsers) {
        return R"({"Name": ")" + name + R"(", "ParticipationRatio": 100,
            "Variants": [{"VariantID": 0, "Weight": 1, "Value": "0"}],
            "Conditions": [{"$type": "Modules.Utility.ABTestSystem.Conditions.NewExistingUserCondition, Waterbloom.Game",
                            "ForNewUsers": )" +
               (forNewUsers ? "true" : "false") + R"(, "ForExistingUsers": )" +
               (forNewUsers ? "false" : "true") + "}]}";
    }

    // Boots the game, counting the version checks it makes.
    void Launch() {
        VersionHelper::OnVersionCheck = [this](int last, int current) { checks.emplace_back(last, current); };
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }
    // The app closed and started again on the same device store.
    void Relaunch() {
        Game::ResetAllServices();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Game::RegisterGameContent();
        Engine::Resources::SetBaseFolder(resourceBase);
        checks.clear();
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    std::filesystem::path resourceBase = Engine::Resources::BaseFolder();
    std::vector<std::pair<int, int>> checks;
};

// Every launch checks the version once, so the first launch reads as a new install and a later one as no
// change; the A/B conditions for new and for existing users see that status.
TEST_F(StartupHooksTest, EveryLaunchChecksTheVersionOnceAndTheUserConditionsSeeTheLaunchStatus) {
    resources.WriteItemsAsset("ABTestData", "[" + UserTest("NewAtFirst", true) + ", " +
                                                UserTest("ExistingAtFirst", false) + "]");
    Launch();
    const int version = VersionHelper::Version();
    EXPECT_THAT(checks, ::testing::ElementsAre(std::pair(-1, version)));
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NewInstall);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("YarvVersion", -1), version);
    EXPECT_EQ(ABHelper::GetPersistedABValue("NewAtFirst"), 0);
    EXPECT_EQ(ABHelper::GetPersistedABValue("ExistingAtFirst"), -1);

    // An update ships two more tests, decided at the next launch.
    Relaunch();
    resources.WriteItemsAsset("ABTestData", "[" + UserTest("NewLater", true) + ", " +
                                                UserTest("ExistingLater", false) + "]");
    Launch();
    EXPECT_THAT(checks, ::testing::ElementsAre(std::pair(version, version)));
    EXPECT_EQ(VersionHelper::GetSessionVersionStatus(), SessionVersionStatus::NoChange);
    EXPECT_EQ(ABHelper::GetPersistedABValue("NewLater"), -1);
    EXPECT_EQ(ABHelper::GetPersistedABValue("ExistingLater"), 0);
}

} // namespace
