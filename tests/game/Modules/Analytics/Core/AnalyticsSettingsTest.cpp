/*
 * Loads the committed analytics settings, then repeats the load from an empty folder, where the
 * result is no settings and one logged error instead of an exception.
 */
#include "Modules/Analytics/Core/AnalyticsSettings.h"

#include "engine/Storage/Resources.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>

using Modules::Analytics::Core::AnalyticsSettings;

class AnalyticsSettingsTest : public GameTest {};

TEST_F(AnalyticsSettingsTest, TheCommittedAssetIsWhereAuthoringToolsLookAndHoldsBothValues) {
    const auto settings = AnalyticsSettings::Load();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->AppsFlyerSDKKey.empty());
    EXPECT_FALSE(settings->AppsFlyerAppId.empty());
    const auto found = Engine::Resources::FindFile("AnalyticsSettings");
    ASSERT_TRUE(found);
    // Compares the files themselves, not the spelling of the paths, so a relative and an absolute
    // path to one file agree.
    EXPECT_TRUE(std::filesystem::equivalent(*found, AnalyticsSettings::settingsFilePath()));
}

TEST_F(AnalyticsSettingsTest, AMissingAssetGivesNoSettingsAndAnError) {
    TempDir emptyGame;
    // Hides the committed asset, which would otherwise be found.
    Engine::Resources::SetBaseFolder(emptyGame.Path());
    auto capture = LogCapture::Install();

    EXPECT_FALSE(AnalyticsSettings::Load());
    EXPECT_EQ(capture->Count(Engine::LogType::Error), 1u);
}
