/*
 * Runs coroutines on a component and checks when they resume, how they wait and what ends them.
 * StartRoutine runs a routine up to its first co_await before returning; after that, StepFrames
 * drives it. The small routines at the top report through pointers to counters, flags and logs
 * owned by the test, so these must outlive the routine.
 */
#include "engine/Core/Routine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameSentinel {
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

Routine CountFrames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine WaitThenMark(float seconds, bool realtime, bool* done, bool* frameDestroyed) {
    // As a local of the coroutine it lives in the coroutine frame, so its destructor runs both on
    // normal completion and when the frame is destroyed while suspended.
    FrameSentinel sentinel{frameDestroyed};
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    *done = true;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await NextFrame{};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // Awaiting another routine holds this one until the child has finished, not just until its
    // first suspension.
    co_await Child(log);
    log->push_back("parent end");
}

Routine ThrowAfterAFrame() {
    // Suspending first makes the throw happen while a frame resumes the routine, not inside the
    // StartRoutine call.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

} // namespace

class RoutineTest : public EngineTest {
protected:
    Component& owner = GameObject::Create("owner").AddComponent<Component>();
    bool done = false;
    bool frameDestroyed = false;
};

TEST_F(RoutineTest, RunsToTheFirstSuspensionAtOnceThenOncePerFrame) {
    int counter = 0;
    owner.StartRoutine(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    StepFrames(3);
    // One increment at the start plus one for each of three frames.
    EXPECT_EQ(counter, 4);
}

struct WaitCase {
    const char* name;
    bool realtime;
    float timeScale;
    int framesUntilDone; // -1: never within the run
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitsForItsClock) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    owner.StartRoutine(WaitThenMark(1.0f, c.realtime, &done, &frameDestroyed));

    int frames = 0;
    // The limit ends the case whose clock stands still; 200 frames are ten times what the slowest
    // finishing case needs.
    while (!done && frames < 200) {
        StepFrames(1, 0.1f);
        ++frames;
    }
    EXPECT_EQ(done ? frames : -1, c.framesUntilDone);
}

// The wait is one second in steps of 0.1: ten frames at normal speed, twenty at half speed because
// each adds 0.05, and none suffices at scale 0. The realtime wait ignores the scale and again
// takes ten.
INSTANTIATE_TEST_SUITE_P(Clocks, RoutineWaitTest,
                         ::testing::Values(WaitCase{"scaled", false, 1.0f, 10},
                                           WaitCase{"slowed", false, 0.5f, 20},
                                           WaitCase{"stopped", false, 0.0f, -1},
                                           WaitCase{"realtimeWhileStopped", true, 0.0f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, EndsWithItsOwnerAndReleasesItsFrame) {
    owner.StartRoutine(WaitThenMark(10.0f, false, &done, &frameDestroyed));
    DestroyImmediate(owner.GetGameObject());
    StepFrames(1);

    // The frame must be released although the wait had about ten seconds left, and done must stay
    // false because the rest of the body never ran.
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(done);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivated) {
    int counter = 0;
    owner.StartRoutine(CountFrames(&counter));
    owner.GetGameObject().SetActive(false);
    StepFrames(2);
    // Activating the object again does not revive the routine: the counter keeps the 1 from its
    // start.
    owner.GetGameObject().SetActive(true);
    StepFrames(2);

    EXPECT_EQ(counter, 1);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
    std::vector<std::string> log;
    owner.StartRoutine(Parent(&log));
    EXPECT_THAT(log, ElementsAre("parent start", "child start"));
    // A single frame finishes the child and carries on into the parent, without an extra frame
    // between the two.
    StepFrames(1);
    EXPECT_THAT(log, ElementsAre("parent start", "child start", "child end", "parent end"));
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    auto capture = LogCapture::Install();
    int counter = 0;
    owner.StartRoutine(ThrowAfterAFrame());
    owner.StartRoutine(CountFrames(&counter));

    StepFrames(3);

    EXPECT_EQ(capture->Count(LogType::Exception), 1u);
    // The counting routine shares its owner with the failing one and still gets all its frames: 1
    // + 3 = 4.
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(RoutineTest, StopRoutineFromOutsideEndsIt) {
    int counter = 0;
    RoutineId id = owner.StartRoutine(CountFrames(&counter));
    owner.StopRoutine(id);
    StepFrames(2);
    EXPECT_EQ(counter, 1);
    EXPECT_FALSE(Routines::IsRunning(id));
}
