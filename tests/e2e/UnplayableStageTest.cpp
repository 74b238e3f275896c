#include "e2e/BotGameTest.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"
#include "support/LogCapture.h"
#include "support/ResourceFolder.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Modules::Utility::LevelSystem::LevelHelper;
using ::testing::HasSubstr;

struct UnplayableStage {
    const char* name;
    int32_t level;
    int32_t stage;
    // The stage's text made from the shipped one.
    std::function<std::string(const std::string&)> change;
    // What the bot's line says of it.
    const char* line;
    // The one warning or error of the run.
    const char* logged;

    friend void PrintTo(const UnplayableStage& stage, std::ostream* out) { *out << stage.name; }
};

// Every node of the stage far behind the camera.
std::string BehindTheCamera(const std::string& shipped) {
    auto stage = nlohmann::ordered_json::parse(shipped);
    for (auto& node : stage["custom_level_properties"]["Nodes"])
        node["Position"]["Z"] = node["Position"]["Z"].get<float>() - 100.0f;
    return stage.dump();
}

std::string WithNullNodes(const std::string& shipped) {
    auto stage = nlohmann::ordered_json::parse(shipped);
    stage["custom_level_properties"]["Nodes"] = nullptr;
    return stage.dump();
}

// The shipped game with one stage that a player cannot play, played by the bot for two levels from that
// stage's level on, every message logged.
class UnplayableStageTest : public BotGameTest, public ::testing::WithParamInterface<UnplayableStage> {
protected:
    UnplayableStageTest() {
        const std::string path = LevelHelper::GetStagePath(GetParam().level, GetParam().stage);
        resources.Replace(path, GetParam().change(Engine::Resources::LoadText(path)));
    }

    ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    std::shared_ptr<LogCapture> log = LogCapture::Install();
};

// The bot says why the stage cannot be played, goes on as a player could (the error screen's skip, or the
// next level when nothing shows to press) and wins the next level; the level counts as not won, and no
// success is reported for it.
TEST_P(UnplayableStageTest, TheBotReportsTheStageAndGoesOnToTheNextLevel) {
    const UnplayableStage& broken = GetParam();
    Start(broken.level);
    // The shipped game logs errors only; a developer's run shows the warnings too.
    Engine::Logger::SetFilter(Engine::LogType::Log);
    std::ostringstream out;

    const App::AutoplaySummary summary = App::AutoplayRun::Play(2, out);

    EXPECT_FALSE(summary.stopped) << out.str();
    EXPECT_EQ(summary.levelsPlayed, 2);
    EXPECT_EQ(summary.levelsWon, 1);
    std::ostringstream brokenLine;
    brokenLine << "level " << broken.level << " stage " << broken.stage << ": " << broken.line;
    EXPECT_THAT(out.str(), HasSubstr(brokenLine.str()));
    std::ostringstream nextLine;
    nextLine << "level " << broken.level + 1 << " stage 1: won";
    EXPECT_THAT(out.str(), HasSubstr(nextLine.str()));
    EXPECT_THAT(out.str(), HasSubstr("autoplay: won 1 of 2 levels"));
    // Only the stages won before it report a success.
    for (const Event& success : EventsNamed("level_success"))
        if (Value<int32_t>(success, "level_index") == broken.level) {
            EXPECT_LT(Value<int32_t>(success, "stage_index"), broken.stage);
            EXPECT_EQ(Value<std::string>(success, "complete_type"), "success");
        }
    const std::vector<Event> starts = EventsNamed("level_start");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(Value<int32_t>(starts.back(), "level_index"), broken.level + 1);
    EXPECT_EQ(Value<int32_t>(starts.back(), "attempt_no"), 1);

    std::vector<std::string> logged;
    for (const auto& line : log->lines)
        if (line.type != Engine::LogType::Log)
            logged.push_back(line.message);
    EXPECT_THAT(logged, ::testing::ElementsAre(HasSubstr(broken.logged)));
    const std::vector<Event> loadErrors = EventsNamed("level_load_error");
    if (std::string_view(broken.line).starts_with("could not be loaded")) {
        ASSERT_EQ(loadErrors.size(), 1u);
        EXPECT_EQ(Value<int32_t>(loadErrors[0], "level_index"), broken.level);
        EXPECT_EQ(Value<int32_t>(loadErrors[0], "stage_index"), broken.stage);
        EXPECT_THAT(std::string(broken.line),
                    HasSubstr(Value<std::string>(loadErrors[0], "reason").substr(0, 40)));
    } else {
        EXPECT_TRUE(loadErrors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, UnplayableStageTest,
    ::testing::Values(
        UnplayableStage{"Truncated", 2, 2,
                        [](const std::string& text) { return text.substr(0, text.size() / 2); },
                        "could not be loaded (Resource \"MainLevels/Levels/Level2-2\" is not valid JSON",
                        "Level 2 stage 2 could not be loaded: Resource"},
        UnplayableStage{"NullNodes", 3, 1, &WithNullNodes,
                        "could not be loaded (The stage file's Nodes list is null)",
                        "Level 3 stage 1 could not be loaded: The stage file's Nodes list is null"},
        UnplayableStage{"BehindTheCamera", 4, 2, &BehindTheCamera, "nothing to press on screen",
                        "Level 4 stage 2: nodes "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
