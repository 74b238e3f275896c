#include "app/Program.h"

#include "app/CommandLine.h"

#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace {

using Modules::Utility::LocalPersistence::PersistenceManager;

class ProgramTest : public GameTest {};

// `--level` stores the level as the framework's level too, before the start-up decides the A/B tests: the
// shipped WaterFillSpeed test, limited to level 5 and below, takes a player in on level 3 only.
TEST_F(ProgramTest, TheLevelOptionIsTheLevelTheLevelLimitedTestSees) {
    const struct {
        int level;
        bool inTest;
    } cases[] = {{3, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Game::ResetAllServices();
        App::Options options;
        options.headless = true;
        options.frames = 1;
        options.level = c.level;
        options.dataDir = (dataDir.Path() / std::to_string(c.level)).string();
        ASSERT_EQ(App::Program::Run(options), 0);

        EXPECT_EQ(PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex), c.level);
        EXPECT_EQ(PersistenceManager::Get(Modules::Utility::LevelSystem::PersistedTypes::MainLevelIndex),
                  c.level);
        EXPECT_EQ(Modules::Utility::ABTestSystem::ABHelper::GetPersistedABValue("WaterFillSpeed") >= 0,
                  c.inTest);
    }
}

} // namespace
