#include "app/Program.h"

#include "app/CommandLine.h"

#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Storage/QuotedPath.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using Modules::Utility::LocalPersistence::PersistenceManager;
using ::testing::HasSubstr;

std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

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

namespace {

// A place named on the command line that cannot be written is a bad value, refused with the system's reason
// before any frame runs and before the data folder is touched; nothing is left behind and no file is
// truncated.
TEST_F(ProgramTest, APlaceThatCannotBeWrittenIsRefusedFirstWithWhatIsWrong) {
    const fs::path file = dataDir.Path() / "file";
    std::ofstream(file) << "kept";
    const fs::path unused = dataDir.Path() / "unused data";
    const fs::path newShot = dataDir.Path() / "new.png";
    const struct {
        std::optional<fs::path> screenshot;
        fs::path data;
        std::string message;
    } cases[] = {
        {{}, file, "--data-dir " + Engine::QuotedPath(file) + " is a file, not a folder"},
        {{},
         file / "below",
         "--data-dir " + Engine::QuotedPath(file / "below") + " cannot be created: Not a directory"},
        // sysfs refuses new files even to root, where permission bits would not.
        {{}, "/sys", "--data-dir \"/sys\" cannot be written: "},
        {dataDir.Path() / "missing" / "shot.png", unused,
         "--screenshot " + Engine::QuotedPath(dataDir.Path() / "missing" / "shot.png") +
             " cannot be written: No such file or directory"},
        {dataDir.Path(), unused,
         "--screenshot " + Engine::QuotedPath(dataDir.Path()) + " cannot be written: Is a directory"},
        {file / "shot.png", unused, "cannot be written: Not a directory"},
        {"/sys/shot.png", unused, "--screenshot \"/sys/shot.png\" cannot be written: "},
        // The screenshot's place passes; the folder that fails after it finds neither file changed.
        {newShot, file, "is a file, not a folder"},
        {file, file, "is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        App::Options options;
        options.screenshot = c.screenshot ? std::optional<std::string>(c.screenshot->string()) : std::nullopt;
        options.headless = !c.screenshot;
        options.frames = 0;
        options.dataDir = c.data.string();
        EXPECT_THAT([&] { App::Program::Run(options); },
                    ::testing::ThrowsMessage<App::BadCommandLine>(HasSubstr(c.message)));
    }
    EXPECT_FALSE(fs::exists(unused));
    EXPECT_FALSE(fs::exists(newShot));
    EXPECT_EQ(ReadBytes(file), "kept");
}

} // namespace
