/*
 * Checks typed access to PlayerPrefs through PersistedItem, which pairs a key with the default to
 * return when nothing usable is stored. Set writes under the key and Get reads it back, with
 * booleans kept as the integers 1 and 0. Reading never creates a key.
 */
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"

#include "engine/Storage/PlayerPrefs.h"
#include "support/GameTest.h"

using namespace Modules::Utility::LocalPersistence;
using Engine::PlayerPrefs;

class PersistenceManagerTest : public GameTest {
protected:
    // One boolean defaults to true and the other to false, so a default that was ignored would
    // show in at least one of them.
    const PersistedItem<bool> soundOn{"SoundOn", true};
    const PersistedItem<bool> offByDefault{"Flag", false};
    const PersistedItem<int> level{"MainLevelIndex", 1};
    const PersistedItem<float> volume{"Volume", 0.5f};
    const PersistedItem<std::string> userId{"YarvUserId", "default"};
};

TEST_F(PersistenceManagerTest, AbsentKeysReadTheirDefaultsAndReadingWritesNothing) {
    EXPECT_TRUE(PersistenceManager::Get(soundOn));
    EXPECT_FALSE(PersistenceManager::Get(offByDefault));
    EXPECT_EQ(PersistenceManager::Get(level), 1);
    EXPECT_EQ(PersistenceManager::Get(volume), 0.5f);
    EXPECT_EQ(PersistenceManager::Get(userId), "default");
    for (const char* key : {"SoundOn", "Flag", "MainLevelIndex", "Volume", "YarvUserId"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PersistenceManagerTest, BooleansAreOneAndZeroAndOnlyOneReadsTrue) {
    // The item defaults to true, so a false result for 2 and -1 shows that a stored integer other
    // than 1 counts as false and does not fall back to the default.
    const struct {
        int stored;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("SoundOn", c.stored);
        EXPECT_EQ(PersistenceManager::Get(soundOn), c.reads) << "stored " << c.stored;
    }
    PersistenceManager::Set(soundOn, true);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
    PersistenceManager::Set(soundOn, false);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 0);
    EXPECT_FALSE(PersistenceManager::Get(soundOn));
}

TEST_F(PersistenceManagerTest, StoredValuesWinOverDefaultsAndSurviveReopening) {
    PersistenceManager::Set(level, 7);
    PersistenceManager::Set(volume, 0.1f);
    PersistenceManager::Set(userId, "");
    // Closing the store makes the following reads open it again, so they see what was saved and
    // not what was held in memory.
    PlayerPrefs::Close();

    EXPECT_EQ(PersistenceManager::Get(level), 7);
    EXPECT_EQ(PersistenceManager::Get(PersistedItem<int>{"MainLevelIndex", 99}), 7);
    // An exact comparison is intended: the float must come back from storage with no rounding.
    EXPECT_EQ(PersistenceManager::Get(volume), 0.1f);
    EXPECT_EQ(PersistenceManager::Get(userId), "") << "an empty string is a value, not an absence";
}

TEST_F(PersistenceManagerTest, AValueOfAnotherTypeReadsAsTheDefault) {
    PlayerPrefs::SetFloat("MainLevelIndex", 3.0f);
    PlayerPrefs::SetString("SoundOn", "1");
    EXPECT_EQ(PersistenceManager::Get(level), 1);
    EXPECT_TRUE(PersistenceManager::Get(soundOn));
    // The string "1" is not converted: the same key gives true or false depending only on the
    // default of the item used to read it.
    EXPECT_FALSE(PersistenceManager::Get(PersistedItem<bool>{"SoundOn", false}));
}
