/*
 * Checks how a user id is created, stored and cached. GetID keeps a non-empty stored id, otherwise
 * makes a version 4 UUID and stores it, and then repeats its answer for the rest of the run.
 * Restart separates the two sources of that answer: after it the id can come only from the store,
 * not from the cache.
 */
#include "Modules/Utility/YarvID/YarvIdHelper.h"

#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/InstallStream.h"
#include "support/UuidFormat.h"

#include <optional>
#include <string>

using Modules::Utility::YarvID::YarvIdHelper;

class YarvIdHelperTest : public GameTest {
protected:
    // What a later launch sees: nothing cached, the store opened again from its file.
    static void Restart() {
        YarvIdHelper::Reset();
        Engine::PlayerPrefs::Close();
    }
};

TEST_F(YarvIdHelperTest, AMissingOrEmptyStoredIdIsReplacedAndAStoredOneKept) {
    const struct {
        const char* name;
        std::optional<std::string> stored;
    } cases[] = {{"fresh install", std::nullopt}, {"stored empty string", ""}, {"stored id", "kept-id"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored)
            Engine::PlayerPrefs::SetString(YarvIdHelper::USER_ID_KEY, *c.stored);
        Restart();

        const std::string id = YarvIdHelper::GetID();
        // An empty stored string takes the same branch as no entry, so it has to be replaced by a
        // new id.
        if (c.stored && !c.stored->empty())
            EXPECT_EQ(id, *c.stored);
        else
            EXPECT_TRUE(IsCanonicalUuidV4(id)) << id;
        // The key is spelled out here, so changing USER_ID_KEY, which would lose the ids of
        // existing installs, fails the test.
        EXPECT_EQ(Engine::PlayerPrefs::GetString("YarvUserId"), id);
    }
}

TEST_F(YarvIdHelperTest, TheIdStaysTheSameWithinARunAndAcrossRestarts) {
    const std::string first = YarvIdHelper::GetID();
    EXPECT_EQ(YarvIdHelper::GetID(), first);
    Restart();
    EXPECT_EQ(YarvIdHelper::GetID(), first);
}

TEST_F(YarvIdHelperTest, TheIdIsCachedForTheRestOfTheRun) {
    const std::string first = YarvIdHelper::GetID();
    Engine::PlayerPrefs::SetString(YarvIdHelper::USER_ID_KEY, "changed-behind-its-back");
    EXPECT_EQ(YarvIdHelper::GetID(), first);
}

// Installs started with the same --seed are still different users; only the install stream's own seed
// repeats an id.
TEST_F(YarvIdHelperTest, TheIdFollowsTheInstallStreamNotTheGamesSeed) {
    ExpectFollowsTheInstallStreamOnly([] {
        // Both steps are needed for a new id: a stored or a cached one would be returned as it is.
        Engine::PlayerPrefs::DeleteAll();
        Restart();
        return YarvIdHelper::GetID();
    });
}
