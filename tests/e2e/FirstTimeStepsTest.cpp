#include "e2e/BotGameTest.h"

#include "LevelEditor/GameController.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes, with each onboarding step, how far the play had come when it was sent.
class StepMomentPlatform final : public RecordingAnalyticsPlatform {
public:
    struct Moment {
        std::string step;
        int32_t index = 0;
        size_t moves = 0;
        int32_t matches = 0;
        std::string endType;
        // The event sent just before the step.
        std::string previousEvent;
    };

    void SendEvent(const std::string& eventName,
                   const Modules::Utility::Parameters::ParameterMap& parameters) override {
        if (eventName == "ftue_step") {
            const auto* controller = LevelEditor::GameController::Ins();
            moments.push_back({std::get<std::string>(parameters.At("step_name")),
                               std::get<int32_t>(parameters.At("index")), controller->MoveSequence().size(),
                               controller->MatchCount(), controller->GameEndType(), _lastEvent});
        }
        _lastEvent = eventName;
    }

    std::vector<Moment> moments;

private:
    std::string _lastEvent;
};

class FirstTimeStepsTest : public BotGameTest {
protected:
    FirstTimeStepsTest() { Modules::Analytics::Core::Analytics::AddPlatform(steps); }

    // The bot plays from the stored level on until `levels` levels are over.
    void PlayLevels(int levels) {
        App::AutoplayBot bot;
        int over = 0;
        PlayUntil(bot, [&](const StageReport& report) { return report.endsLevel && ++over == levels; });
        ASSERT_FALSE(bot.Failure()) << *bot.Failure();
        ASSERT_EQ(over, levels);
    }

    // The app closed and started again on the same device store.
    void Relaunch() {
        Game::ResetAllServices();
        Engine::Application::SetPersistentDataPath(dataDir.Path());
        Game::RegisterGameContent();
        steps->moments.clear();
        Modules::Analytics::Core::Analytics::AddPlatform(steps);
    }

    std::shared_ptr<StepMomentPlatform> steps = std::make_shared<StepMomentPlatform>();
};

// The first flower tapped, the first three merged and the first stage won each send their step at that
// moment, once: two levels of play send no more, nor does a later launch on the same device.
TEST_F(FirstTimeStepsTest, EachStepGoesOutAtItsMomentOncePerInstall) {
    Start(1);
    PlayLevels(2);

    const auto& moments = steps->moments;
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_EQ(moments[0].step, "FirstTap");
    EXPECT_EQ(moments[0].index, 1);
    EXPECT_EQ(moments[0].moves, 1u);
    EXPECT_EQ(moments[1].step, "FirstMatch");
    EXPECT_EQ(moments[1].index, 2);
    EXPECT_EQ(moments[1].matches, 1);
    EXPECT_EQ(moments[2].step, "FirstStageWon");
    EXPECT_EQ(moments[2].index, 3);
    EXPECT_EQ(moments[2].endType, "success");
    EXPECT_EQ(moments[2].previousEvent, "level_success");

    Relaunch();
    Start(3);
    PlayLevels(1);
    EXPECT_THAT(steps->moments, ::testing::IsEmpty());
}

} // namespace
