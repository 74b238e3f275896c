#pragma once

#include "app/AutoplayBot.h"
#include "app/AutoplayRun.h"

#include "LevelEditor/GameController.h"
#include "LevelEditor/PersistedTypes.h"
#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Utility/LocalPersistence/PersistenceManager.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "engine/Core/Frame.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Random.h"
#include "support/GameTest.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The whole game as the command line starts it, on a chosen level, played by the bot through the real frame
// loop; every analytics event is recorded.
class BotGameTest : public GameTest {
protected:
    using StageReport = App::AutoplayBot::StageReport;
    using Event = RecordingAnalyticsPlatform::Event;

    static constexpr uint64_t SEED = 1;
    // More than the bot's own cap on a level of three stages, so the bot always gives up first.
    static constexpr int MAX_FRAMES = 4 * App::AutoplayBot::MAX_FRAMES_PER_STAGE;

    static inline const std::vector<std::string> START_KEYS{
        "level_attempt_uuid", "attempt_no",   "level_time_secs", "level_index",   "stage_index",
        "num_colors",         "flower_count", "tunnel_flowers",  "closed_flowers"};
    // The fail event carries the same keys.
    static inline const std::vector<std::string> SUCCESS_KEYS{
        "level_attempt_uuid",  "attempt_no",    "level_time_secs",    "level_index",
        "stage_index",         "complete_type", "num_moves",          "wrong_moves",
        "tunnel_flower_moves", "match_count",   "move_1_15_sequence", "move_16_30_sequence",
        "move_31_45_sequence", "stage_times"};

    // As `--level level --seed SEED` starts it, on an install whose own draws are seeded too.
    void Start(int32_t level) {
        LevelEditor::GameController::SetLevelIndexStaged(level);
        Engine::Random::Seed(SEED);
        Engine::InstallRandom::Seed(SEED);
        Modules::Analytics::Core::Analytics::AddPlatform(analytics);
        Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    }

    // Frames, each handed to the bot, until a stage report satisfies `last` or the bot gives up; the reports.
    static std::vector<StageReport> PlayUntil(App::AutoplayBot& bot,
                                              const std::function<bool(const StageReport&)>& last) {
        std::vector<StageReport> reports;
        for (int frame = 0; frame < MAX_FRAMES && !bot.Failure(); ++frame) {
            Engine::Step(FRAME_SECONDS);
            if (const auto report = bot.AfterFrame()) {
                reports.push_back(*report);
                if (last(*report))
                    break;
            }
        }
        return reports;
    }

    // Frames until an active T shows, at most maxFrames, each frame then watched; how many it took, or -1.
    template <typename T>
    static int StepUntilShown(int maxFrames, const std::function<void()>& watch = {}) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Engine::Step(FRAME_SECONDS);
            if (watch)
                watch();
            if (Engine::FindFirstObjectOfType<T>())
                return frame;
        }
        return -1;
    }

    std::vector<Event> EventsNamed(const std::string& name) const {
        std::vector<Event> events;
        for (const Event& event : analytics->events)
            if (event.name == name)
                events.push_back(event);
        return events;
    }

    // The event's listed keys, in order, ahead of what the analytics manager adds to every event.
    static void ExpectKeys(const Event& event, const std::vector<std::string>& keys) {
        std::vector<std::string> sent;
        for (const auto& [key, value] : event.parameters)
            sent.push_back(key);
        ASSERT_GE(sent.size(), keys.size()) << event.name;
        EXPECT_EQ(
            std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(keys.size())),
            keys)
            << event.name;
    }

    template <typename T>
    static T Value(const Event& event, const std::string& key) {
        return std::get<T>(event.parameters.At(key));
    }

    static constexpr float FRAME_SECONDS = App::AutoplayRun::FRAME_SECONDS;

    std::shared_ptr<RecordingAnalyticsPlatform> analytics = std::make_shared<RecordingAnalyticsPlatform>();
};
