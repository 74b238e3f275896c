/*
 * Checks what the controller reports to analytics: the start, success and fail maps, the key lists
 * that go with them, and the move ids as text. A stage is written and played, and the events it
 * raised are read by key. The helpers list a map's keys in order and read values by exact type, so
 * a changed type or key order fails as well as a changed value.
 */
#include "GameControllerTest.h"

#include <gmock/gmock.h>

#include <string>
#include <variant>

namespace {

using Modules::Utility::Parameters::ParameterMap;
using ::testing::ElementsAreArray;

std::vector<std::string> KeysOf(const ParameterMap& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters)
        keys.push_back(key);
    return keys;
}

// std::get throws if the value is held as another type, so a number reported as text fails the
// test instead of being converted.
int32_t Int(const ParameterMap& parameters, const char* key) {
    return std::get<int32_t>(parameters.At(key));
}

std::string Text(const ParameterMap& parameters, const char* key) {
    return std::get<std::string>(parameters.At(key));
}

const std::vector<std::string> FRAMEWORK_KEYS{"level_attempt_uuid", "attempt_no", "level_time_secs"};

// The framework's keys come first in the maps, and the comparisons below are by order, so they are
// put in front here.
std::vector<std::string> Keys(std::vector<std::string> added) {
    std::vector<std::string> keys = FRAMEWORK_KEYS;
    keys.insert(keys.end(), added.begin(), added.end());
    return keys;
}

TEST_F(GameControllerTest, TheStartMapCountsFlowersAndTunnelQueuesAndEveryMapHoldsTheKeysItReports) {
    Stage stage{{}, {}};
    // Nine flowers stand on the board in colours A, B and D, with ids 3, 6 and 9 closed. The
    // tunnels queue 3 + 6 = 9 more, which makes 18 flowers but still 3 colours, although C, E and
    // F occur in the queues.
    const FlowerColor colours[] = {A, A, A, B, B, B, D, D, D};
    for (int32_t id = 1; id <= 9; ++id)
        stage.nodes.push_back(FlowerAt(id, colours[id - 1], {}, id % 3 == 0));
    stage.nodes.push_back(TunnelAt(201, {A, E, E}));
    stage.nodes.push_back(TunnelAt(202, {F, F, F, E, C, C}));
    WriteStage(1, 1, stage);
    GameController& controller = Play();

    const auto started = Events("level_start");
    ASSERT_EQ(started.size(), 1u);
    const ParameterMap& reported = started[0].parameters;
    EXPECT_EQ(Int(reported, "num_colors"), 3) << "tunnel queues are not counted";
    EXPECT_EQ(Int(reported, "flower_count"), 18);
    EXPECT_EQ(Int(reported, "tunnel_flowers"), 9);
    EXPECT_EQ(Int(reported, "closed_flowers"), 3);
    EXPECT_EQ(Int(reported, "level_index"), 1);
    EXPECT_EQ(Int(reported, "stage_index"), 1);
    EXPECT_EQ(Int(reported, "attempt_no"), 1);
    EXPECT_EQ(Text(reported, "level_attempt_uuid"), controller.AttemptId());
    EXPECT_EQ(Text(reported, "level_time_secs"), "0.0");
    EXPECT_EQ(controller.GetFlowerCountWithoutTunnels(), 9);
    // Counts for one colour do include the queues: A is 3 on the board plus 1 in tunnel 201, E is
    // 2 in tunnel 201 plus 1 in tunnel 202.
    EXPECT_EQ(controller.GetFlowerCountForColor(A), 4);
    EXPECT_EQ(controller.GetFlowerCountForColor(E), 3);

    const std::vector<std::string> startKeys = Keys(
        {"level_index", "stage_index", "num_colors", "flower_count", "tunnel_flowers", "closed_flowers"});
    const std::vector<std::string> endKeys = Keys(
        {"level_index", "stage_index", "complete_type", "num_moves", "wrong_moves", "tunnel_flower_moves",
         "match_count", "move_1_15_sequence", "move_16_30_sequence", "move_31_45_sequence", "stage_times"});
    // The map and its key list are held to the same expectation, so a key added to one and not the
    // other fails here.
    EXPECT_THAT(KeysOf(controller.GetLevelStartParameters()), ElementsAreArray(startKeys));
    EXPECT_THAT(controller.GetLevelStartAnalyticParameters(), ElementsAreArray(startKeys));
    EXPECT_THAT(KeysOf(controller.GetLevelSuccessParameters()), ElementsAreArray(endKeys));
    EXPECT_THAT(controller.GetLevelSuccessAnalyticParameters(), ElementsAreArray(endKeys));
    EXPECT_THAT(KeysOf(controller.GetLevelFailParameters()), ElementsAreArray(endKeys));
    EXPECT_THAT(controller.GetLevelFailAnalyticParameters(), ElementsAreArray(endKeys));
}

TEST_F(GameControllerTest, MoveIdsAreReportedFifteenToAKeyAndASkipCarriesThePlaySoFar) {
    WriteStage(1, 1, OpenFlowers({A, A, A, B, B, B, C, C, C, D, D, D, E, E, E, F, F, F}));
    Play();
    Wait(FILL_SECONDS + STEP);
    // Only 17 of the 18 flowers are tapped, so the stage is not won and can still be skipped. Each
    // third tap completes a colour, and the wait lets that match finish. This gives 5 matches with
    // 2 flowers over.
    for (int32_t id = 1; id <= 17; ++id) {
        Tap(id);
        if (id % 3 == 0)
            Wait(1.0f);
    }
    ASSERT_EQ(Controller().MoveSequence().size(), 17u);
    // Positions count from 1 with both ends included, each id is followed by a comma, and
    // positions past the last move add nothing.
    EXPECT_EQ(Controller().GetMoveSequence(1, 15), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,");
    EXPECT_TRUE(Logged("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"));
    EXPECT_EQ(Controller().GetMoveSequence(16, 30), "16,17,");
    EXPECT_EQ(Controller().GetMoveSequence(31, 45), "");
    EXPECT_EQ(Controller().GetMoveSequence(-3, 2), "1,2,") << "no move before the first";

    Controller().OnSkip();
    const auto skipped = Events("level_success");
    ASSERT_EQ(skipped.size(), 1u);
    const ParameterMap& reported = skipped[0].parameters;
    EXPECT_EQ(Text(reported, "complete_type"), "skip");
    EXPECT_EQ(Int(reported, "num_moves"), 17);
    EXPECT_EQ(Int(reported, "match_count"), 5);
    EXPECT_EQ(Text(reported, "move_1_15_sequence"), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,");
    EXPECT_EQ(Text(reported, "move_16_30_sequence"), "16,17,");
    EXPECT_EQ(Text(reported, "move_31_45_sequence"), "");
}

TEST_F(GameControllerTest, AStageWon8_27SecondsAfterTheLoadReportsItsTimesWithOneDecimal) {
    WriteStage(1, 1, OpenFlowers({A}));
    Play();
    // 8.27 is rounded to 8.3, where cutting it off would give 8.2. The single flower wins the
    // stage without a match of three, so match_count stays 0.
    Wait(8.27f);
    Tap(1);
    Wait(STEP);
    const auto won = Events("level_success");
    ASSERT_EQ(won.size(), 1u);
    const ParameterMap& reported = won[0].parameters;
    EXPECT_EQ(Text(reported, "stage_times"), "8.3");
    EXPECT_EQ(Text(reported, "level_time_secs"), "8.3");
    EXPECT_EQ(Text(reported, "complete_type"), "success");
    EXPECT_EQ(Int(reported, "num_moves"), 1);
    EXPECT_EQ(Int(reported, "wrong_moves"), 0);
    EXPECT_EQ(Int(reported, "tunnel_flower_moves"), 0);
    EXPECT_EQ(Int(reported, "match_count"), 0);
}

} // namespace
