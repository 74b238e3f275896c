/*
 * Checks the order in which a frame runs component callbacks, delayed calls and routines, and
 * which components take part in it. Small components write their callbacks into the shared list
 * calls, and the tests step whole frames and compare the list with the exact expected sequence.
 * The lists are usually cleared after the set-up, because adding a component to an active object
 * already records Awake and OnEnable. The parameterised suite makes one change in the middle of an
 * update step and compares that frame and the next.
 */
#include "engine/Core/Frame.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Records before it throws, so the list shows that its turn came even though its Update never
// returns normally.
class Thrower final : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    void Update() override {
        Record("Update");
        throw std::runtime_error("update failed");
    }
};

// Starts a routine and a zero-delay call in its first Update, so the frame's later steps show their place.
class Starter final : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    void Update() override {
        Record("Update");
        if (_started)
            return;
        // Keeps the second frame from starting another routine and call, which would add entries
        // to the expected list.
        _started = true;
        // The routine suspends at once and comes back in the next frame, after that frame's
        // Updates. The zero-delay call still fires in the current frame, also after the Updates.
        StartRoutine(AfterNextFrame(this));
        Tweens::DelayedCall(0.0f, [this] { Record("DelayedCall"); });
    }

private:
    // The coroutine keeps only the pointer across the wait, so the component has to live until the
    // routine resumes.
    static Routine AfterNextFrame(Starter* self) {
        co_await NextFrame{};
        self->Record("Routine");
    }
    bool _started = false;
};

} // namespace

class FrameTest : public EngineTest {
protected:
    std::vector<std::string> calls;
};

TEST_F(FrameTest, StepsRunInFrameOrderAndAnExceptionDoesNotStopOthers) {
    auto log = LogCapture::Install();
    GameObject::Create("a").AddComponent<Thrower>(calls);
    GameObject::Create("b").AddComponent<Starter>(calls);
    // Drops the Awake and OnEnable entries made while the components were added, so the list
    // begins with the first frame.
    calls.clear();

    StepFrames(2);

    // The first five entries are frame one: both Starts come before either Update, and the delayed
    // call follows the Updates. The last three are frame two, where the routine resumes at the
    // end. b.Update stands after a.Update in both frames although a throws.
    EXPECT_THAT(calls, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "b.DelayedCall", //
                                   "a.Update", "b.Update", "b.Routine"));
    // One exception per frame: the component that threw is neither disabled nor skipped in the
    // second frame.
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
    EXPECT_EQ(log->lines.front().message, "update failed");
}

TEST_F(FrameTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    class Spawner final : public RecordingComponent {
    public:
        using RecordingComponent::RecordingComponent;
        void Update() override {
            Record("Update");
            // Spawns only once, or the second frame would add another object. _list has to be set
            // before the first step, because this line dereferences it.
            if (!_spawned)
                GameObject::Create("spawned").AddComponent<RecordingComponent>(*_list);
            _spawned = true;
        }
        std::vector<std::string>* _list = nullptr;
        bool _spawned = false;
    };
    auto& spawner = GameObject::Create("spawner").AddComponent<Spawner>(calls);
    spawner._list = &calls;
    calls.clear();

    StepFrames(2);

    // Awake and OnEnable run inside the spawner's Update, as part of AddComponent. Start and the
    // first Update wait for the second frame, where Start again comes before the Updates.
    EXPECT_THAT(calls, ElementsAre("spawner.Start", "spawner.Update", "spawned.Awake", "spawned.OnEnable",
                                   "spawned.Start", "spawner.Update", "spawned.Update"));
}

// Thirty frames of 0.1 s at three scales: game time is 1.0 + 0.5 + 0 = 1.5 s, unscaled time 3 *
// 1.0 = 3 s. The sums are compared with a tolerance because 0.1f is not exact, while the last
// delta is exactly zero. Frames are still counted while the scale is zero.
TEST_F(FrameTest, TimeFollowsTheScaleWhileUnscaledTimeDoesNot) {
    StepFrames(10, 0.1f);
    Time::SetTimeScale(0.5f);
    StepFrames(10, 0.1f);
    Time::SetTimeScale(0.0f);
    StepFrames(10, 0.1f);

    EXPECT_NEAR(Time::GameTime(), 1.5f, 1e-4f);
    EXPECT_NEAR(Time::UnscaledTime(), 3.0f, 1e-4f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 30u);
}

namespace {

// Runs a change on another component in its first Update, then records like any other.
class Switcher final : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    std::function<void()> change;
    void Update() override {
        Record("Update");
        // The member is emptied before the function runs, so the change happens once. The function
        // itself lives in a temporary until the call ends, and no member is touched afterwards,
        // which matters when the change destroys this very component.
        if (change)
            std::exchange(change, nullptr)();
    }
};

// Goes idle after every Update; the test wakes it.
class Dozer final : public RecordingComponent {
public:
    using RecordingComponent::RecordingComponent;
    void Update() override {
        Record("Update");
        SetIdle(true);
    }
    void Wake() { SetIdle(false); }
    // Unlike SetIdle(true), which lasts until Wake, this idleness also ends when FrameActivity
    // sees input.
    void IdleUntilRestEnds() { FrameActivity::IdleUntilRestEnds(*this); }
};

// One row of the suite. The changes are plain function pointers that receive the components as
// arguments, because the rows are built before any test has created its objects.
struct StepChange {
    const char* name;
    // What the first component's Update does to the others (first, second, third in creation order).
    void (*change)(Switcher& first, Switcher& second, Switcher& third);
    // The full sequence for two frames: the one in which the change happens and the one after it.
    std::vector<std::string> calls;
    // Before the two steps, when the change needs a component out of the step.
    void (*before)(Switcher& first, Switcher& second, Switcher& third) = nullptr;
};

class UpdateStepTest : public FrameTest, public ::testing::WithParamInterface<StepChange> {};

} // namespace

// A change made by an Update shows in the same step for components later in creation order, and from the
// next step for earlier ones, as if the step looked at every component when its turn came.
TEST_P(UpdateStepTest, ChangesDuringTheStepReachLaterComponentsAtOnce) {
    auto& first = GameObject::Create("first").AddComponent<Switcher>(calls);
    auto& second = GameObject::Create("second").AddComponent<Switcher>(calls);
    auto& third = GameObject::Create("third").AddComponent<Switcher>(calls);
    // Gets the Start calls and first Updates out of the way, so the compared list holds only the
    // steps under test.
    StepFrames(1);
    const StepChange& step = GetParam();
    if (step.before) {
        step.before(first, second, third);
        // A whole frame passes with the component disabled, so it has really left the step before
        // the change brings it back.
        StepFrames(1);
    }
    // Set on the middle component, so when it runs first has already had its turn and third has
    // not. It is assigned after the preparing frame, which would otherwise use it up too early.
    // The references it captures stay valid because it runs within the StepFrames below.
    second.change = [&] { step.change(first, second, third); };
    calls.clear();

    StepFrames(2);

    EXPECT_EQ(calls, step.calls);
}

// Callbacks caused by a change appear right after second.Update, since they run inside it. A later
// component that is switched back on, or is new to the step, still updates in the same frame; an
// earlier one waits for the next. When second destroys itself, third must still get its turn, so
// removing the current entry may not make the step skip the one behind it. The function at the end
// turns the row's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Frame, UpdateStepTest,
    ::testing::Values(
        StepChange{"LaterEnabled",
                   [](Switcher&, Switcher&, Switcher& third) {
                       // Off and on again before its turn: third must update exactly once in this
                       // frame, neither skipped nor run twice.
                       third.SetEnabled(false);
                       third.SetEnabled(true);
                   },
                   {"first.Update", "second.Update", "third.OnDisable", "third.OnEnable", "third.Update",
                    "first.Update", "second.Update", "third.Update"}},
        StepChange{"EarlierReenabled",
                   [](Switcher& first, Switcher&, Switcher&) {
                       // first has already updated in this frame, so enabling it again must not
                       // earn it a second Update before the next one.
                       first.SetEnabled(false);
                       first.SetEnabled(true);
                   },
                   {"first.Update", "second.Update", "first.OnDisable", "first.OnEnable", "third.Update",
                    "first.Update", "second.Update", "third.Update"}},
        StepChange{"EarlierEnabledAfterAStepOut",
                   [](Switcher& first, Switcher&, Switcher&) { first.SetEnabled(true); },
                   {"second.Update", "first.OnEnable", "third.Update", "first.Update", "second.Update",
                    "third.Update"},
                   [](Switcher& first, Switcher&, Switcher&) { first.SetEnabled(false); }},
        StepChange{"LaterEnabledAfterAStepOut",
                   [](Switcher&, Switcher&, Switcher& third) { third.SetEnabled(true); },
                   {"first.Update", "second.Update", "third.OnEnable", "third.Update", "first.Update",
                    "second.Update", "third.Update"},
                   [](Switcher&, Switcher&, Switcher& third) { third.SetEnabled(false); }},
        StepChange{"LaterDisabled",
                   [](Switcher&, Switcher&, Switcher& third) { third.SetEnabled(false); },
                   {"first.Update", "second.Update", "third.OnDisable", "first.Update", "second.Update"}},
        StepChange{"LaterHiddenAndShown",
                   [](Switcher&, Switcher&, Switcher& third) {
                       // Hiding and showing the object gives the same callbacks and the same
                       // single Update as switching the component itself.
                       third.GetGameObject().SetActive(false);
                       third.GetGameObject().SetActive(true);
                   },
                   {"first.Update", "second.Update", "third.OnDisable", "third.OnEnable", "third.Update",
                    "first.Update", "second.Update", "third.Update"}},
        StepChange{"LaterDestroyedAtOnce",
                   [](Switcher&, Switcher&, Switcher& third) { DestroyImmediate(third.GetGameObject()); },
                   {"first.Update", "second.Update", "third.OnDisable", "third.OnDestroy", "first.Update",
                    "second.Update"}},
        StepChange{"ItselfDestroyedAtOnce",
                   [](Switcher&, Switcher& second, Switcher&) { DestroyImmediate(second); },
                   {"first.Update", "second.Update", "second.OnDisable", "second.OnDestroy", "third.Update",
                    "first.Update", "third.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cached hierarchy flag follows every ancestor and every move: a component under a hidden object
// neither starts nor updates, and does both once a move or an ancestor shows it.
TEST_F(FrameTest, AComponentUpdatesOnlyWhileEveryAncestorIsActive) {
    GameObject& shown = GameObject::Create("shown");
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& parent = GameObject::Create("parent", &hidden.GetTransform());
    // Added below a hidden ancestor, the component does not even get Awake, so the list stays
    // empty although its own object and its parent are active.
    GameObject::Create("child", &parent.GetTransform()).AddComponent<RecordingComponent>(calls);
    StepFrames(2);
    EXPECT_TRUE(calls.empty());

    // The move makes the whole chain of ancestors active for the first time, so the postponed
    // Awake and OnEnable come now, followed by Start and Update in the next step.
    parent.GetTransform().SetParent(&shown.GetTransform());
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("child.Awake", "child.OnEnable", "child.Start", "child.Update"));

    calls.clear();
    // Four changes, with a frame after each: hiding the ancestor disables the child, moving to the
    // root enables it, moving below the hidden object disables it, and showing that object enables
    // it again. Awake and Start do not repeat, and only the two visible frames bring an Update.
    shown.SetActive(false);
    StepFrames(1);
    parent.GetTransform().SetParent(nullptr);
    StepFrames(1);
    parent.GetTransform().SetParent(&hidden.GetTransform());
    StepFrames(1);
    hidden.SetActive(true);
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("child.OnDisable", "child.OnEnable", "child.Update", "child.OnDisable",
                                   "child.OnEnable", "child.Update"));
}

TEST_F(FrameTest, AnIdleComponentSkipsUpdatesUntilWokenOrUntilTheRestEnds) {
    auto& dozer = GameObject::Create("dozer").AddComponent<Dozer>(calls);
    calls.clear();
    StepFrames(3);
    // Three frames but one Update, because the first one sets the component idle and nothing wakes
    // it.
    EXPECT_THAT(calls, ElementsAre("dozer.Start", "dozer.Update"));

    calls.clear();
    dozer.Wake();
    StepFrames(3);
    EXPECT_THAT(calls, ElementsAre("dozer.Update"));

    calls.clear();
    dozer.Wake();
    // Comes straight after the wake, with no frame between them, so the component rests again
    // before it could update. The reported input then ends the rest, and the Update that follows
    // goes idle through SetIdle(true), which leaves one entry for the four frames.
    dozer.IdleUntilRestEnds();
    StepFrames(2);
    FrameActivity::ReportInput();
    StepFrames(2);
    EXPECT_THAT(calls, ElementsAre("dozer.Update"));
}
