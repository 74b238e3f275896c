/*
 * Checks when edge smoothing gives itself up on a display that can't keep pace. Frame intervals
 * are fed in one by one: the first SETTLE are ignored, the next WATCHED fill a watch, and from
 * then on the median of the latest ones decides. Turning off is reported once, by the call that
 * causes it, and lasts; a forced choice ignores the pace altogether. The parameterised test runs
 * whole histories of frames, and the last test covers starting over after a pause.
 */
#include "engine/Render/AdaptiveSmoothEdges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Choice = AdaptiveSmoothEdges::Choice;

// Taken from the class rather than written out, so the cases keep their meaning at the boundaries
// if these lengths are tuned.
constexpr int SETTLE = AdaptiveSmoothEdges::SETTLE_FRAMES;
constexpr int WATCHED = static_cast<int>(AdaptiveSmoothEdges::WATCHED_FRAMES);
constexpr double AT_60 = 1000.0 / 60.0;
// Every other display frame missed.
constexpr double AT_30 = 1000.0 / 30.0;

// A run of equal frame intervals.
struct Frames {
    int count;
    double milliseconds;
};

struct PaceCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    Choice choice;
    // Fed in order as one continuous history; the watch carries over from one run to the next.
    std::vector<Frames> frames;
    bool onAtEnd;
    // The interval (counted from 1) that turned the pass off; 0 for none.
    int turnedOffAt;
};

class AdaptiveSmoothEdgesTest : public ::testing::TestWithParam<PaceCase> {};

// Fed the case's frames, the pass ends as expected, and turns off at most once, at the expected frame.
TEST_P(AdaptiveSmoothEdgesTest, TurnsOffOnlyWhenTheWatchedFramesMiss60ASecond) {
    AdaptiveSmoothEdges smoothEdges(GetParam().choice);
    int interval = 0;
    std::vector<int> turnedOff;
    for (const Frames& run : GetParam().frames)
        for (int i = 0; i < run.count; ++i) {
            // Counted before the interval is fed, so the first is number 1 and 0 stays free to
            // mean that the pass never turned off.
            ++interval;
            if (smoothEdges.AddFrameInterval(run.milliseconds))
                turnedOff.push_back(interval);
        }
    EXPECT_EQ(smoothEdges.IsOn(), GetParam().onAtEnd);
    // Comparing the whole list catches a second report as well as one at the wrong frame.
    EXPECT_EQ(turnedOff,
              GetParam().turnedOffAt ? std::vector<int>{GetParam().turnedOffAt} : std::vector<int>{});
}

// The boundaries sit around a full watch and around half of it. In the case that slows down later,
// the watch is full of fast frames and each slow one pushes out the oldest. Were WATCHED 10, five
// slow frames would only be half, and the sixth would make the median slow, which is why the
// expected frame ends in WATCHED / 2 + 1. Fewer slow frames than that, however long, leave the
// median fast.
INSTANTIATE_TEST_SUITE_P(
    Paces, AdaptiveSmoothEdgesTest,
    ::testing::Values(
        PaceCase{"At60ASecondItStaysOn", Choice::Adaptive, {{SETTLE + 3 * WATCHED, AT_60}}, true, 0},
        PaceCase{
            "At120ASecondItStaysOn", Choice::Adaptive, {{SETTLE + 3 * WATCHED, 1000.0 / 120.0}}, true, 0},
        // Callbacks a little early and late around each refresh.
        PaceCase{"JitterAround60ASecondKeepsItOn",
                 Choice::Adaptive,
                 {{SETTLE, AT_60}, {WATCHED / 2, 15.0}, {WATCHED / 2, 18.0}, {WATCHED / 2, 15.0}},
                 true,
                 0},
        PaceCase{
            "At50ASecondItTurnsOff", Choice::Adaptive, {{SETTLE + WATCHED, 20.0}}, false, SETTLE + WATCHED},
        PaceCase{"At30ASecondItTurnsOffOnceTheWatchIsFull",
                 Choice::Adaptive,
                 {{SETTLE + 3 * WATCHED, AT_30}},
                 false,
                 SETTLE + WATCHED},
        PaceCase{"OneFrameShortOfAFullWatchItIsStillOn",
                 Choice::Adaptive,
                 {{SETTLE + WATCHED - 1, AT_30}},
                 true,
                 0},
        PaceCase{"SlowFramesWhileSettlingCountForNothing",
                 Choice::Adaptive,
                 {{SETTLE, 200.0}, {WATCHED, AT_60}},
                 true,
                 0},
        // Stage loads and stalls: fewer than half the watched frames.
        PaceCase{"AMinorityOfLongFramesKeepsItOn",
                 Choice::Adaptive,
                 {{SETTLE, AT_60}, {WATCHED / 2 - 1, 100.0}, {WATCHED / 2 + 1, AT_60}},
                 true,
                 0},
        PaceCase{"AMajorityOfSlowFramesTurnsItOff",
                 Choice::Adaptive,
                 {{SETTLE, AT_60}, {WATCHED / 2 + 1, AT_30}, {WATCHED / 2 - 1, AT_60}},
                 false,
                 SETTLE + WATCHED},
        PaceCase{"FramesThatSlowDownLaterTurnItOffWhenMostOfTheWatchIsSlow",
                 Choice::Adaptive,
                 {{SETTLE + 2 * WATCHED, AT_60}, {WATCHED, AT_30}},
                 false,
                 SETTLE + 2 * WATCHED + WATCHED / 2 + 1},
        PaceCase{"OnceOffFastFramesNeverTurnItBackOn",
                 Choice::Adaptive,
                 {{SETTLE + WATCHED, AT_30}, {3 * WATCHED, AT_60}},
                 false,
                 SETTLE + WATCHED},
        PaceCase{"ForcedOnStaysOnHoweverSlow", Choice::ForcedOn, {{SETTLE + 3 * WATCHED, 100.0}}, true, 0},
        PaceCase{
            "ForcedOffStaysOffHoweverFast", Choice::ForcedOff, {{SETTLE + 3 * WATCHED, AT_60}}, false, 0}),
    [](const auto& info) { return info.param.name; });

// After a pause the watch starts over: slow frames from before it are forgotten, and the frames right after
// it settle first.
TEST(AdaptiveSmoothEdgesSettleTest, APauseForgetsTheWatchedFramesAndSettlesAgain) {
    AdaptiveSmoothEdges smoothEdges;
    // Stops one interval short of a full watch: without the pause, the very next slow frame would
    // turn the pass off.
    for (int i = 0; i < SETTLE + WATCHED - 1; ++i)
        ASSERT_FALSE(smoothEdges.AddFrameInterval(AT_30));
    smoothEdges.Settle();
    // With nothing watched the median reads 0 instead of an old value.
    EXPECT_EQ(smoothEdges.MedianMilliseconds(), 0.0);
    // The same number of slow frames passes again without effect. Had the pause cleared only the
    // watch and not restarted the settling, the pass would turn off after WATCHED of them and fail
    // here.
    for (int i = 0; i < SETTLE + WATCHED - 1; ++i)
        ASSERT_FALSE(smoothEdges.AddFrameInterval(AT_30));
    EXPECT_TRUE(smoothEdges.IsOn());
    // This interval fills the new watch, and the call that turns the pass off is the one that
    // returns true.
    EXPECT_TRUE(smoothEdges.AddFrameInterval(AT_30));
    EXPECT_FALSE(smoothEdges.IsOn());
    EXPECT_DOUBLE_EQ(smoothEdges.MedianMilliseconds(), AT_30);
}

} // namespace
} // namespace Engine
