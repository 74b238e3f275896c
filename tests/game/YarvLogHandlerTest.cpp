/*
 * Checks the log handler that stands between the engine's logger and an output. Plain messages and
 * warnings are dropped, errors pass on, and exceptions are first reported to analytics and then
 * written. A capturing output and a recording platform hold what arrives at each end, and either
 * can be made to fail, to see that the failure of one does not cost the other its record.
 */
#include "YarvLogHandler.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Scenes/GameContent.h"
#include "StartupHooks.h"
#include "engine/Core/Boot.h"
#include "support/GameTest.h"
#include "support/RecordingAnalyticsPlatform.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using Modules::Analytics::Core::Analytics;

namespace {

// The engine's output before the log handler: keeps every line, and can fail while logging an exception.
class OutputCapture final : public Engine::ILogHandler {
public:
    struct Line {
        Engine::LogType type;
        std::string message;
    };

    // The view may not outlive the call, so the text is copied. This path ignores failure, so an
    // error line can still be kept after LogException has thrown.
    void LogFormat(Engine::LogType type, std::string_view message) override {
        lines.push_back({type, std::string(message)});
    }
    void LogException(const std::exception& exception) override {
        if (failure)
            throw std::runtime_error(failure);
        lines.push_back({Engine::LogType::Exception, exception.what()});
    }

    std::vector<Line> lines;
    // Null means that exceptions are kept; any other value becomes the message of the error thrown
    // instead.
    const char* failure = nullptr;
};

} // namespace

class YarvLogHandlerTest : public GameTest {
protected:
    YarvLogHandlerTest() {
        // The output must be in place before Init, which puts the Yarv handler in front of the
        // handler it finds.
        Engine::Logger::SetHandler(output);
        YarvLogHandler::Init();
        Analytics::AddPlatform(platform);
    }

    std::shared_ptr<OutputCapture> output = std::make_shared<OutputCapture>();
    std::shared_ptr<RecordingAnalyticsPlatform> platform = std::make_shared<RecordingAnalyticsPlatform>();
};

TEST_F(YarvLogHandlerTest, OnlyErrorsAndExceptionsPassAndExceptionsAreReported) {
    const struct {
        const char* name;
        std::function<void()> log;
        std::vector<std::string> output;
        std::vector<std::string> reported;
    } cases[] = {
        {"plain message", [] { Engine::Log("hello"); }, {}, {}},
        {"warning", [] { Engine::LogWarning("careful"); }, {}, {}},
        {"error", [] { Engine::LogError("broken"); }, {"broken"}, {}},
        {"exception",
         [] { Engine::LogException(std::runtime_error("boom")); },
         {"boom"},
         {"platform HandleException boom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output->lines.clear();
        platform->calls.clear();
        c.log();
        std::vector<std::string> written;
        for (const auto& line : output->lines)
            written.push_back(line.message);
        EXPECT_EQ(written, c.output);
        EXPECT_EQ(platform->calls, c.reported);
    }
}

TEST_F(YarvLogHandlerTest, AFailureWhileLoggingAnExceptionBecomesOneErrorLine) {
    // The original exception is still reported to the platform, but its text does not reach the
    // output: the one line holds the output's own error.
    output->failure = "output down";

    Engine::LogException(std::runtime_error("boom"));

    ASSERT_EQ(output->lines.size(), 1u);
    EXPECT_EQ(output->lines[0].type, Engine::LogType::Error);
    EXPECT_EQ(output->lines[0].message,
              "Exception caught while logging exception (to avoid infinite loop):\n output down");
    EXPECT_EQ(platform->calls, std::vector<std::string>{"platform HandleException boom"});
}

// The analytics core keeps a platform's failure to itself: the exception is still written.
TEST_F(YarvLogHandlerTest, APlatformThatFailsToReportStillLetsTheExceptionThrough) {
    platform->failure = "platform down";

    Engine::LogException(std::runtime_error("boom"));

    // The failure line comes first because reporting happens before writing. It is an ordinary
    // error, so it passes the handler like any other.
    ASSERT_EQ(output->lines.size(), 2u);
    EXPECT_EQ(output->lines[0].type, Engine::LogType::Error);
    EXPECT_EQ(output->lines[0].message,
              "[analytics] RecordingAnalyticsPlatform failed in HandleException: platform down");
    EXPECT_EQ(output->lines[1].type, Engine::LogType::Exception);
    EXPECT_EQ(output->lines[1].message, "boom");
}

TEST_F(YarvLogHandlerTest, InstallingTwiceKeepsOneHandlerInFrontOfTheOutput) {
    YarvLogHandler::Init();
    Engine::LogError("once");
    ASSERT_EQ(output->lines.size(), 1u);
    EXPECT_EQ(output->lines[0].message, "once");
}

TEST_F(YarvLogHandlerTest, TheGamesStartUpInstallsItBeforeTheFirstScene) {
    Game::ResetAllServices();
    Game::RegisterGameContent();
    // This replaces the handler installed by the fixture, so the one found at the end can only
    // come from the start-up in Boot.
    Engine::Logger::SetHandler(output);
    Engine::Boot(Game::GetStartupHooks(), Game::PLAY_SCENE);
    output->lines.clear();

    Engine::LogWarning("dropped");
    Engine::LogError("kept");
    ASSERT_EQ(output->lines.size(), 1u);
    EXPECT_EQ(output->lines[0].message, "kept");
    EXPECT_TRUE(std::dynamic_pointer_cast<YarvLogHandler>(Engine::Logger::GetHandler()));
}
