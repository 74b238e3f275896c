/*
 * Drives GameControllerBase through a small test subclass: one instance per level properties type,
 * the start step that takes over the level's data, and the parameters sent with level events. A
 * test creates a controller, loads a level into it and only then steps frames, because the start
 * step needs the level. The last test covers the seconds formatting by itself.
 */
#include "Modules/Utility/GameController/GameControllerBase.h"

#include "LevelEditor/CustomLevelProperties.h"
#include "engine/Core/Time.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <locale>
#include <string>
#include <vector>

using namespace Modules::Utility::GameController;
using Modules::Utility::LevelSystem::CustomLevelPropertiesBase;
using Modules::Utility::LevelSystem::LevelDataBase;
using Modules::Utility::LevelSystem::LevelType;
using Modules::Utility::Parameters::ParameterMap;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Lets a test set the level and attempt directly and read back what the start step stored. Members
// of the base are reached through this->, as the base depends on T and its names are not found
// otherwise.
template <typename T>
class TestController final : public GameControllerBase<T> {
public:
    void Load(int32_t move, LevelType type) {
        LevelDataBase<T> level;
        level.Type = type;
        level.custom_level_properties.Move = move;
        this->levelDataBase = level;
    }
    void SetAttempt(int32_t number, std::string id) {
        this->_attemptNumber = number;
        this->_attemptId = std::move(id);
    }
    // Keeps every call in order, so a test can check how often it came as well as its value.
    void UpdateMoveCount(int32_t moveCount) override { moveCounts.push_back(moveCount); }

    int32_t MoveLimit() const { return this->_moveLimit; }
    LevelType LoadedLevelType() const { return this->_levelType; }

    std::vector<int32_t> moveCounts;
};

using StageController = TestController<LevelEditor::CustomLevelProperties>;
using GridController = TestController<CustomLevelPropertiesBase>;

// Writes "," as the decimal point in every stream made while it lives.
class CommaDecimalLocale {
public:
    // The new locale owns the Comma facet and deletes it, so there is no delete here. Setting the
    // global locale returns the one before it, which the destructor puts back.
    CommaDecimalLocale() : _previous(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
    ~CommaDecimalLocale() { std::locale::global(_previous); }
    // A copy would restore the old locale when it dies, while the original is still meant to be in
    // force.
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale _previous;
};

} // namespace

class GameControllerBaseTest : public GameTest {
protected:
    // The component belongs to its game object, so the reference must not be used once that object
    // is destroyed.
    template <typename Controller>
    static Controller& Create() {
        return Engine::GameObject::Create("GameController").AddComponent<Controller>();
    }
};

TEST_F(GameControllerBaseTest, TheFirstControllerOfEachPropertiesTypeIsTheInstanceAndASecondRemovesItself) {
    const auto log = LogCapture::Install();
    StageController& first = Create<StageController>();
    // Both controllers get a level because the frame stepped below runs their start step, which
    // logs an exception without one, and this test expects none.
    first.Load(0, LevelType::Normal);
    GridController& grid = Create<GridController>();
    grid.Load(0, LevelType::Normal);
    EXPECT_EQ(StageController::Instance(), &first);
    EXPECT_EQ(GridController::Instance(), &grid);

    // Held by a Ref rather than a plain reference, because the object goes away during the step
    // and the Ref then tests as false.
    const Engine::Ref<StageController> second = Create<StageController>();
    // The duplicate only asks for its removal at this point; it is gone after the next frame.
    EXPECT_TRUE(second->GetGameObject().IsDestroyRequested());
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(StageController::Instance(), &first);
    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(log->Count(Engine::LogType::Exception), 0u);

    // A destroyed controller is absent, and the next one takes its place.
    Engine::DestroyImmediate(first.GetGameObject());
    // From here on the variable first refers to a destroyed component and must not be used.
    EXPECT_EQ(StageController::Instance(), nullptr);
    StageController& next = Create<StageController>();
    EXPECT_EQ(StageController::Instance(), &next);
    // Replacing one type's instance leaves the other type's untouched.
    EXPECT_EQ(GridController::Instance(), &grid);
}

TEST_F(GameControllerBaseTest, TheStartStepTakesTheLevelsMoveLimitAndTypeOnce) {
    StageController& controller = Create<StageController>();
    controller.Load(25, LevelType::Hard);
    // Creating the controller does not start it, which leaves room to load the level before the
    // first frame.
    EXPECT_TRUE(controller.moveCounts.empty());
    // More than one frame, so a start step that ran again would add a second entry.
    StepFrames(3);
    EXPECT_THAT(controller.moveCounts, ElementsAre(25));
    EXPECT_EQ(controller.MoveLimit(), 25);
    EXPECT_EQ(controller.LoadedLevelType(), LevelType::Hard);
}

TEST_F(GameControllerBaseTest, StartingWithoutALevelFailsAndTheFrameLogsIt) {
    const auto log = LogCapture::Install();
    StageController& controller = Create<StageController>();
    StepFrames(1);
    // Must stop the test on failure, since the next line reads the last log entry.
    ASSERT_EQ(log->Count(Engine::LogType::Exception), 1u);
    EXPECT_THAT(log->lines.back().message, HasSubstr("without a loaded level"));
    EXPECT_TRUE(controller.moveCounts.empty());
}

TEST_F(GameControllerBaseTest, EveryLevelEventCarriesTheAttemptAndTheSecondsSinceTheSceneLoaded) {
    StageController& controller = Create<StageController>();
    controller.Load(0, LevelType::Normal);
    controller.SetAttempt(3, "0f8fad5b-d9cb-469f-a165-70867728950e");
    // Marks the zero point of the level time, so it must come before the step: 2.34 seconds later
    // the parameter reads "2.3".
    Engine::Time::OnSceneLoaded();
    Engine::Step(2.34f);

    // The time is sent as text, the attempt number as a 32-bit integer.
    const ParameterMap expected{{"level_attempt_uuid", std::string("0f8fad5b-d9cb-469f-a165-70867728950e")},
                                {"attempt_no", int32_t{3}},
                                {"level_time_secs", std::string("2.3")}};
    const std::vector<std::string> keys{"level_attempt_uuid", "attempt_no", "level_time_secs"};
    GameControllerBase<LevelEditor::CustomLevelProperties>& base = controller;
    EXPECT_EQ(base.GetDefaultParameters(), expected);
    EXPECT_EQ(base.GetLevelStartParameters(), expected);
    EXPECT_EQ(base.GetLevelSuccessParameters(), expected);
    EXPECT_EQ(base.GetLevelFailParameters(), expected);
    EXPECT_EQ(base.GetDefaultAnalyticParameters(), keys);
    EXPECT_EQ(base.GetLevelStartAnalyticParameters(), keys);
    EXPECT_EQ(base.GetLevelSuccessAnalyticParameters(), keys);
    EXPECT_EQ(base.GetLevelFailAnalyticParameters(), keys);
}

TEST_F(GameControllerBaseTest, SecondsHaveOneRoundedDecimalAndAPointWhateverTheLocale) {
    // Halves round away from zero: 0.25 is exact in binary and gives "0.3", not the "0.2" of
    // rounding to even. A small negative value loses its sign, and 59.96 carries over to "60.0".
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {2.34f, "2.3"}, {0.06f, "0.1"},   {8.27f, "8.3"},       {0.0, "0.0"},  {0.25, "0.3"},
        {-0.04, "0.0"}, {59.96f, "60.0"}, {1234.56f, "1234.6"}, {0.05, "0.1"}, {86400.0, "86400.0"},
    };
    // Must stay alive through the loop. A stream that took the global locale would write "2,3" for
    // the first row.
    const CommaDecimalLocale comma;
    for (const auto& c : cases)
        EXPECT_EQ(FormatOneDecimal(c.seconds), c.text) << c.seconds;
}
