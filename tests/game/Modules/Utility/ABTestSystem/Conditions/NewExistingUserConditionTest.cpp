/*
 * Checks which flag NewExistingUserCondition reads: the one for new users when no earlier version
 * is stored, the one for existing users otherwise.
 */
#include "Modules/Utility/ABTestSystem/Conditions/NewExistingUserCondition.h"

#include "../AppVersionTest.h"
#include "Modules/Utility/VersionHelper/VersionHelper.h"
#include "engine/Storage/PlayerPrefs.h"

#include <optional>

using namespace Modules::Utility::ABTestSystem::Conditions;

class NewExistingUserConditionTest : public AppVersionTest {};

TEST_F(NewExistingUserConditionTest, NewInstallsAndExistingPlayersEachReadTheirFlag) {
    using enum ProcessResult;
    // The row with a newer stored version sets both flags, so it shows a success but not which
    // flag was read.
    const struct {
        std::optional<int> lastVersion; // stored by the last version check; none on a new install
        bool forNew;
        bool forExisting;
        ProcessResult result;
    } cases[] = {
        {std::nullopt, true, false, Success},    {std::nullopt, false, true, Reject},
        {APP_VERSION, true, false, Reject},      {APP_VERSION, false, true, Success},
        {APP_VERSION - 1, false, true, Success}, {APP_VERSION + 1, true, true, Success},
        {APP_VERSION - 1, false, false, Reject},
    };
    for (const auto& c : cases) {
        // The new-install rows need the key to be absent, so the previous row's version must go
        // first.
        Engine::PlayerPrefs::DeleteAll();
        if (c.lastVersion)
            Engine::PlayerPrefs::SetInt("YarvVersion", *c.lastVersion);
        // Comes after the store is set up and before Process, so the version helper starts each
        // row without state from the last one.
        Modules::Utility::VersionHelper::VersionHelper::Reset();
        EXPECT_EQ(NewExistingUserCondition(c.forNew, c.forExisting).Process(), c.result)
            << c.lastVersion.value_or(-1) << " " << c.forNew << c.forExisting;
    }
}
