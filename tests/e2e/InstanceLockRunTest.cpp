#include "LevelEditor/PersistedTypes.h"
#include "Modules/Utility/LevelSystem/PersistedTypes.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "engine/Storage/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/ChildProcess.h"
#include "support/JsonLines.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using Modules::Utility::LocalPersistence::PersistenceManager;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;
using Output = ChildProcess::Output;

constexpr int ALREADY_RUNNING = 3;

std::vector<std::string> GameCommand(const fs::path& dataDir, std::vector<std::string> options) {
    options.insert(options.begin(), {WATERBLOOM_EXECUTABLE, "--headless", "--seed", "1"});
    options.insert(options.end(), {"--data-dir", dataDir.string()});
    return options;
}

bool WaitForLineStarting(ChildProcess& game, const std::string& start) {
    const auto deadline = ChildProcess::Clock::now() + std::chrono::minutes(1);
    while (ChildProcess::Clock::now() < deadline) {
        for (const auto& line : game.Lines())
            if (line.text.starts_with(start))
                return true;
        if (!game.ReadUntil(ChildProcess::Clock::now() + std::chrono::milliseconds(50)))
            return false;
    }
    return false;
}

struct Progress {
    int level = 0;
    int attempts = 0;
};

// The store as the games left it, read once every game on it has ended.
Progress StoredProgress(const fs::path& dataDir) {
    Engine::Application::SetPersistentDataPath(dataDir);
    const Progress progress{
        PersistenceManager::Get(LevelEditor::PersistedTypes::StagedLevelIndex),
        PersistenceManager::Get(Modules::Utility::LevelSystem::PersistedTypes::LevelAttemptNumber)};
    // Its hold on the store would keep the next game out.
    Engine::PlayerPrefs::Close();
    Engine::Application::Reset();
    return progress;
}

std::string AlreadyRunningLine(const fs::path& dataDir) {
    std::string line = "waterbloom: the game is already running with the data folder \"";
    line += dataDir.string();
    line += "\"; close it, or give another folder with --data-dir";
    return line;
}

// Any word of the store's on a game's output is a store in trouble: moved aside, or kept in memory.
void ExpectNoStoreTrouble(const ChildProcess& game) {
    for (const auto& line : game.Lines())
        EXPECT_THAT(line.text, Not(HasSubstr("PlayerPrefs")));
}

} // namespace

TEST(InstanceLockRunTest, ASecondGameOnTheFolderSaysSoInOneLineAndLeavesTheFirstAlone) {
    TempDir data;
    ChildProcess first(GameCommand(data.Path(), {"--autoplay", "8", "--level", "3"}),
                       Output::StandardAndErrors);
    // By its first stage's end the first has written progress, analytics and attribution.
    ASSERT_TRUE(WaitForLineStarting(first, "level 3 stage 1: won"));

    ChildProcess second(GameCommand(data.Path(), {"--autoplay", "1"}), Output::StandardAndErrors);
    EXPECT_EQ(second.Wait(), ALREADY_RUNNING);
    ASSERT_EQ(second.Lines().size(), 1u);
    EXPECT_EQ(second.Lines()[0].text, AlreadyRunningLine(data.Path()));

    ASSERT_EQ(first.Wait(), 0) << "the first game lost a level";
    ExpectNoStoreTrouble(first);
    EXPECT_EQ(StoredProgress(data.Path()).level, 11);
    // The second started no attribution of its own, so there is one first launch.
    EXPECT_EQ(RecordsOfCall(ReadJsonLines(data.Path() / "analytics" / "attribution.jsonl"), "start").size(),
              1u);
}

// Two games started at the same moment on a folder with progress: one plays on from it, the other stops
// without touching it. The stress script runs this with more trials.
TEST(InstanceLockRunTest, PairedStartsOnAFolderWithProgressLetExactlyOnePlay) {
    const char* trialsSetting = std::getenv("WATERBLOOM_PAIR_TRIALS");
    const int trials = trialsSetting ? std::atoi(trialsSetting) : 5;
    TempDir data;
    ASSERT_EQ(ChildProcess(GameCommand(data.Path(), {"--frames", "1", "--level", "4"})).Wait(), 0);
    ASSERT_EQ(StoredProgress(data.Path()).attempts, 1);

    // Each game holds the folder for some fifty seconds of game time, so that the two overlap however
    // quickly a start and a frame go on this machine.
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ChildProcess one(GameCommand(data.Path(), {"--frames", "3000"}), Output::StandardAndErrors);
        ChildProcess other(GameCommand(data.Path(), {"--frames", "3000"}), Output::StandardAndErrors);
        const int codes[] = {one.Wait(), other.Wait()};
        EXPECT_EQ(std::multiset<int>(std::begin(codes), std::end(codes)),
                  (std::multiset<int>{0, ALREADY_RUNNING}));
        for (const ChildProcess* game : {&one, &other}) {
            if (game == &one ? codes[0] == 0 : codes[1] == 0) {
                ExpectNoStoreTrouble(*game);
                EXPECT_TRUE(std::any_of(game->Lines().begin(), game->Lines().end(), [](const auto& line) {
                    return line.text.starts_with("waterbloom: ran 3000 frames");
                }));
            } else {
                ASSERT_EQ(game->Lines().size(), 1u);
                EXPECT_EQ(game->Lines()[0].text, AlreadyRunningLine(data.Path()));
            }
        }
        const Progress progress = StoredProgress(data.Path());
        EXPECT_EQ(progress.level, 4);
        EXPECT_EQ(progress.attempts, trial + 2) << "not exactly one game played";
    }
}
