/*
 * Drives tweens frame by frame and checks what their setters, completions and handles do. A test
 * creates tweens through Tweens, adjusts them through the returned handle before the first frame,
 * and lets StepFrames advance them. Callbacks write into the fixture's value list and completion
 * counter, which loops over cases clear for each round. The later tests change the set of tweens
 * from inside its own callbacks: killing, creating, resetting, destroying targets and throwing.
 */
#include "engine/Tween/Tweens.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

// Quarter-second frames hit the quarters of a one-second tween exactly.
constexpr float QUARTER = 0.25f;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// factor 2. abs treats q and -q as the same rotation, and min keeps a product rounded to just
// above 1 from making acos return NaN.
float DegreesBetween(glm::quat a, glm::quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

glm::quat AroundY(float degrees) {
    return Transform::EulerToQuat({0.0f, degrees, 0.0f});
}

// Counts logged exceptions and ignores ordinary messages, so a test can tell how many callbacks
// threw.
class CountingLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType, std::string_view) override {}
    void LogException(const std::exception&) override { ++exceptions; }
    int exceptions = 0;
};

class TweensTest : public EngineTest {
protected:
    // The values a float tween has set, in order.
    std::function<void(float)> Record() {
        // Captures the fixture and not a copy of the list, so a test can clear the list and go on
        // using recorders made earlier.
        return [this](float value) { values.push_back(value); };
    }
    std::function<void()> Count() {
        return [this] { ++completions; };
    }

    std::vector<float> values;
    int completions = 0;
};

TEST_F(TweensTest, ValueTweenFollowsItsEase) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> configure;
        float expected[4];
    };
    // The values are ten times the eased fraction at each quarter. OutQuad at 0.25 is 1 - 0.75 *
    // 0.75 = 0.4375, which gives 4.375. For the two-second curve a quarter of the tween is curve
    // time 0.5, where smoothstep gives 0.15625.
    const Case cases[] = {
        {"default is OutQuad", [](TweenHandle&) {}, {4.375f, 7.5f, 9.375f, 10.0f}},
        {"linear", [](TweenHandle& h) { h.SetEase(Ease::Linear); }, {2.5f, 5.0f, 7.5f, 10.0f}},
        {"InCubic", [](TweenHandle& h) { h.SetEase(Ease::InCubic); }, {0.15625f, 1.25f, 4.21875f, 10.0f}},
        // The curve runs over its own two seconds: smoothstep of normalised time.
        {"ease-in-out curve",
         [](TweenHandle& h) { h.SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f)); },
         {1.5625f, 5.0f, 8.4375f, 10.0f}},
        // A curve may end past 1: the tween then ends past its target.
        {"curve ending at 2",
         [](TweenHandle& h) { h.SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f)); },
         {5.0f, 10.0f, 15.0f, 20.0f}},
        {"named ease replaces a curve",
         [](TweenHandle& h) { h.SetEase(AnimationCurve::Constant(0.0f, 1.0f, 0.0f)).SetEase(Ease::Linear); },
         {2.5f, 5.0f, 7.5f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        TweenHandle handle = Tweens::Value(0.0f, 10.0f, 1.0f, Record());
        // Configuring after creation still counts, since nothing runs before the first frame.
        c.configure(handle);
        // Two frames more than the tween needs, to catch a setter that is still called after the
        // end.
        StepFrames(6, QUARTER);
        // Fatal on purpose, because the loop below indexes four values.
        ASSERT_EQ(values.size(), 4u) << "one setter call a frame until the end, none after";
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-5f) << "frame " << i + 1;
    }
}

TEST_F(TweensTest, LastFrameLandsExactlyOnTheEndValue) {
    struct Case {
        float duration;
        size_t calls; // at 60 frames a second
    };
    // Zero lasts one Advance; 0.3 overshoots in float sums; 1 second of 1/60 steps drifts.
    const Case cases[] = {{0.0f, 1}, {0.3f, 18}, {1.0f, 60}, {0.01f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        values.clear();
        completions = 0;
        Tweens::Value(0.1f, 0.7f, c.duration, Record()).SetEase(Ease::InOutSine).OnComplete(Count());
        // Longer than the longest case, which takes about 60 frames.
        StepFrames(70);
        ASSERT_FALSE(values.empty());
        // One call more or less is allowed, because summed float steps can reach the duration a
        // frame early or late.
        EXPECT_NEAR(static_cast<float>(values.size()), static_cast<float>(c.calls), 1.0f);
        // Compared exactly: 0.1 + (0.7 - 0.1) need not come out as 0.7 in float, so the last step
        // has to deliver the end value itself.
        EXPECT_EQ(values.back(), 0.7f);
        EXPECT_EQ(completions, 1);
    }
    GameObject& object = GameObject::Create();
    Tweens::Move(object.GetTransform(), {0.1f, 0.2f, 0.3f}, 0.3f);
    Tweens::Scale(object.GetTransform(), {0.7f, 0.3f, 0.9f}, 0.3f).SetEase(Ease::OutBounce);
    StepFrames(20);
    EXPECT_EQ(object.GetTransform().GetPosition(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(object.GetTransform().GetLocalScale(), glm::vec3(0.7f, 0.3f, 0.9f));
}

// With a delay of 0.5, two quarter frames pass before the tween starts, and its four moving frames
// come after that. Reading the start value at creation would give 2, 4, 6, 8 in place of 5, 6, 7,
// 8.
TEST_F(TweensTest, DelayPostponesTheStartAndStartValuesAreReadWhenItStarts) {
    GameObject& object = GameObject::Create();
    Transform& transform = object.GetTransform();
    Tweens::Move(transform, {8.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete(Count());
    StepFrames(1, QUARTER);
    EXPECT_EQ(transform.GetPosition().x, 0.0f);
    transform.SetPosition({4.0f, 0.0f, 0.0f}); // moved by something else while the tween waits
    StepFrames(1, QUARTER);                    // the delay ends: the tween starts from here
    // The frame that ends the delay poses the start value, with no progress yet.
    EXPECT_EQ(transform.GetPosition().x, 4.0f);
    const float expected[] = {5.0f, 6.0f, 7.0f, 8.0f};
    for (float x : expected) {
        StepFrames(1, QUARTER);
        EXPECT_FLOAT_EQ(transform.GetPosition().x, x);
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, CompletionRunsOnceAtTheEndAndTheHandleGoesInert) {
    TweenHandle handle = Tweens::Value(0.0f, 1.0f, 1.0f, Record()).OnComplete(Count());
    StepFrames(3, QUARTER);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    StepFrames(1, QUARTER);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // A finished tween's handle still accepts the whole chain of calls but changes nothing. Even
    // Kill(true) must not run the completion a second time.
    handle.SetDelay(1.0f).SetEase(Ease::Linear).OnComplete(Count()).Kill(true);
    StepFrames(8, QUARTER);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 4u);
}

// Each way of killing is tried both stopping and completing. The tween belongs to a transform, yet
// the id of its game object reaches it as well.
TEST_F(TweensTest, KillStopsWhereItIsOrCompletes) {
    struct Way {
        const char* name;
        std::function<void(TweenHandle, GameObject&, bool)> kill;
    };
    const Way ways[] = {
        {"handle", [](TweenHandle h, GameObject&, bool complete) { h.Kill(complete); }},
        {"id", [](TweenHandle h, GameObject&, bool complete) { Tweens::Kill(h.GetId(), complete); }},
        {"game object", [](TweenHandle, GameObject& o,
                           bool complete) { EXPECT_EQ(Tweens::KillTarget(o.GetId(), complete), 1); }},
        {"transform",
         [](TweenHandle, GameObject& o, bool complete) {
             EXPECT_EQ(Tweens::KillTarget(o.GetTransform().GetId(), complete), 1);
         }},
    };
    for (const Way& way : ways) {
        for (bool complete : {false, true}) {
            SCOPED_TRACE(testing::Message() << way.name << (complete ? ", completing" : ", stopping"));
            completions = 0;
            GameObject& object = GameObject::Create();
            TweenHandle handle = Tweens::Move(object.GetTransform(), {10.0f, 0.0f, 0.0f}, 1.0f)
                                     .SetEase(Ease::Linear)
                                     .OnComplete(Count());
            // Half of a linear move to 10, so a stopped tween must stay at 5.
            StepFrames(2, QUARTER);
            way.kill(handle, object, complete);
            // Holds right after the call, without waiting for a frame.
            EXPECT_FALSE(handle.IsActive());
            EXPECT_FALSE(Tweens::IsTweening(object.GetId()));
            // Enough time for the rest of the move, had the kill not worked.
            StepFrames(4, QUARTER);
            EXPECT_FLOAT_EQ(object.GetTransform().GetPosition().x, complete ? 10.0f : 5.0f);
            EXPECT_EQ(completions, complete ? 1 : 0);
            DestroyImmediate(object);
        }
    }
}

// Neither tween has started, so completing has to skip the delay as well: the move jumps to its
// target, and the delayed call runs its function before it is reported complete.
TEST_F(TweensTest, KillCompletingAWaitingTweenEndsItAtItsEnd) {
    GameObject& object = GameObject::Create();
    int calls = 0;
    TweenHandle move = Tweens::Move(object.GetTransform(), {3.0f, 0.0f, 0.0f}, 1.0f).SetDelay(5.0f);
    TweenHandle call = Tweens::DelayedCall(5.0f, [&] { ++calls; }).OnComplete(Count());
    move.Kill(true);
    call.Kill(true);
    EXPECT_EQ(object.GetTransform().GetPosition().x, 3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
    // 400 frames are over six seconds, past the original delay of five, so a call left in the list
    // would show up here.
    StepFrames(400);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, KillTargetKillsEveryTweenOfThatObjectOnly) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    Tweens::Move(a.GetTransform(), glm::vec3(1.0f), 1.0f);
    Tweens::Scale(a.GetTransform(), glm::vec3(2.0f), 1.0f);
    // The last argument ties a plain value tween to an object, which makes it the third one that
    // KillTarget finds for A.
    Tweens::Value(
        0.0f, 1.0f, 1.0f, [](float) {}, a.GetId());
    Tweens::Move(b.GetTransform(), glm::vec3(1.0f), 1.0f);
    Tweens::DelayedCall(1.0f, [] {}); // untargeted: no null id reaches it
    StepFrames(1);
    EXPECT_TRUE(Tweens::IsTweening(a.GetId()));
    EXPECT_TRUE(Tweens::IsTweening(a.GetTransform().GetId()));

    EXPECT_EQ(Tweens::KillTarget(a.GetId()), 3);
    EXPECT_FALSE(Tweens::IsTweening(a.GetId()));
    EXPECT_TRUE(Tweens::IsTweening(b.GetId()));
    EXPECT_EQ(Tweens::KillTarget(ObjectId{}), 0);
    EXPECT_FALSE(Tweens::IsTweening(ObjectId{}));
    // B's move and the untargeted call are left.
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    EXPECT_EQ(Tweens::KillTarget(a.GetId()), 0);
}

// A target can go at once or later, while its tween runs or still waits. In each case the tween
// must end with no completion and no setter call on a dead object.
TEST_F(TweensTest, DestroyedTargetEndsSilently) {
    struct Case {
        const char* name;
        bool immediate;
        bool transformTween;
        float delay;
    };
    const Case cases[] = {
        {"move, Destroy", false, true, 0.0f},
        {"move, DestroyImmediate", true, true, 0.0f},
        {"value, Destroy", false, false, 0.0f},
        {"value, DestroyImmediate", true, false, 0.0f},
        {"move, destroyed while waiting", true, true, 1.0f},
        {"value, destroyed while waiting", false, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        GameObject& parent = GameObject::Create("Parent");
        GameObject& object = GameObject::Create("Child", &parent.GetTransform());
        const ObjectId id = object.GetId();
        // Counts setter calls made when the id no longer finds its object.
        int deadCalls = 0;
        // The id is captured by value, so the setter can ask about the object without touching a
        // reference that may be dead.
        TweenHandle handle =
            c.transformTween
                ? Tweens::Move(object.GetTransform(), glm::vec3(5.0f), 0.5f)
                : Tweens::Value(
                      0.0f, 1.0f, 0.5f, [&, id](float) { deadCalls += Object::Find(id) ? 0 : 1; }, id);
        handle.SetDelay(c.delay).OnComplete(Count());
        // About 0.08 seconds: short of the 0.5 second tween and of the 1 second delay, so each
        // case is still in progress.
        StepFrames(5);
        if (c.immediate)
            DestroyImmediate(parent); // the child goes with it
        else
            Destroy(parent);
        // Destroy takes effect later, so the tween still counts right after the call, while
        // DestroyImmediate removes it on the spot.
        EXPECT_EQ(Tweens::ActiveCount(), c.immediate ? 0u : 1u);
        // Two seconds, longer than the longest delay and duration together.
        StepFrames(120);
        EXPECT_EQ(deadCalls, 0);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

// Each case gets one second at time scale zero and then one at normal scale. Unscaled ones finish
// in the first second and must not finish again; scaled ones finish only in the second.
TEST_F(TweensTest, UnscaledTimeRunsWhileTheTimeScaleIsZero) {
    struct Case {
        const char* name;
        bool unscaled;
        bool delayedCall;
    };
    const Case cases[] = {
        {"unscaled delayed call", true, true},
        {"scaled delayed call", false, true},
        {"unscaled tween", true, false},
        {"scaled tween", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        Time::SetTimeScale(0.0f);
        if (c.delayedCall)
            Tweens::DelayedCall(0.5f, Count(), c.unscaled);
        else
            Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetUnscaled(c.unscaled).OnComplete(Count());
        StepFrames(60);
        EXPECT_EQ(completions, c.unscaled ? 1 : 0);
        // The scale is global, so this also restores it for the next case.
        Time::SetTimeScale(1.0f);
        StepFrames(60);
        EXPECT_EQ(completions, 1);
    }
}

// From 350 to 10 degrees the short way is 20 degrees through zero, 5 in each quarter. The long way
// would cover 340.
TEST_F(TweensTest, RotationTakesTheShortestWay) {
    struct Case {
        const char* name;
        bool world;
        float sign; // q and -q are the same target rotation
    };
    const Case cases[] = {{"world", true, 1.0f}, {"local", false, 1.0f}, {"negated target", true, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a parent turned 30 degrees, world and local rotations differ by that much.
        GameObject& parent = GameObject::Create("Parent");
        // Without the parent's turn both spaces would read the same, and a tween using the wrong
        // one would still pass.
        parent.GetTransform().SetRotation(AroundY(30.0f));
        GameObject& object = GameObject::Create("Child", &parent.GetTransform());
        Transform& transform = object.GetTransform();
        auto current = [&] { return c.world ? transform.GetRotation() : transform.GetLocalRotation(); };
        if (c.world)
            transform.SetRotation(AroundY(350.0f));
        else
            transform.SetLocalRotation(AroundY(350.0f));
        // Negating all four parts keeps the rotation but flips the sign of the dot product, so
        // interpolating without a correction would take the long way.
        const glm::quat to = AroundY(10.0f) * c.sign;
        (c.world ? Tweens::Rotate(transform, to, 1.0f) : Tweens::LocalRotate(transform, to, 1.0f))
            .SetEase(Ease::Linear);
        const float expected[] = {355.0f, 0.0f, 5.0f, 10.0f};
        for (float y : expected) {
            StepFrames(1, QUARTER);
            EXPECT_LT(DegreesBetween(current(), AroundY(y)), 0.01f) << "at " << y;
        }
        DestroyImmediate(parent);
    }
}

// With complete set, the first call records a value and kills, the kill calls the setter again
// with 1, and the Kill inside that second call must do nothing. Otherwise the two would call each
// other without end.
TEST_F(TweensTest, SetterKillingItsOwnTweenStopsIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "stopping");
        values.clear();
        completions = 0;
        // The setter needs a handle that exists only after Value returns. The shared one is filled
        // by then, as no setter runs before the first frame.
        auto self = std::make_shared<TweenHandle>();
        *self = Tweens::Value(0.0f, 1.0f, 1.0f, [this, self, complete](float value) {
                    values.push_back(value);
                    self->Kill(complete);
                }).OnComplete(Count());
        StepFrames(10);
        // Completing from inside poses the end value once more, from within the first call.
        EXPECT_EQ(values.size(), complete ? 2u : 1u);
        EXPECT_EQ(values.back(), complete ? 1.0f : values.front());
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
        self.reset();
    }
}

// The first tween takes two quarters to reach 1. The second covers the 2 units left in two more,
// so it passes 2 and ends at 3.
TEST_F(TweensTest, CompletionChainingATweenOnTheSameTarget) {
    GameObject& object = GameObject::Create();
    Transform& transform = object.GetTransform();
    Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Move(transform, {3.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
    });
    // The chained tween first moves in the next frame, from where the first one ended.
    const float expected[] = {0.5f, 1.0f, 2.0f, 3.0f};
    for (float x : expected) {
        StepFrames(1, QUARTER);
        EXPECT_FLOAT_EQ(transform.GetPosition().x, x);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(object.GetId()));
}

TEST_F(TweensTest, TweensCreatedDuringAdvanceWaitForTheNextOne) {
    // Enough new tweens to grow the list many times while a setter runs.
    int calls = 0;
    bool created = false;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) {
        // exchange returns the old value, so only the first call creates tweens and later ones
        // return at once.
        if (std::exchange(created, true))
            return;
        for (int i = 0; i < 500; ++i)
            Tweens::DelayedCall(0.0f, [&] { ++calls; });
    });
    StepFrames(1);
    EXPECT_EQ(calls, 0);
    // The 500 new calls and the value tween that made them. None has run, though their delay is
    // zero.
    EXPECT_EQ(Tweens::ActiveCount(), 501u);
    StepFrames(1);
    EXPECT_EQ(calls, 500);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

// At the first quarter the second tween records 0.5. At the next one the delayed call, created
// earlier, runs first and kills it, so a stopped tween keeps that single value and a completed one
// adds 1.
TEST_F(TweensTest, CallbacksKillingOtherTweens) {
    struct Case {
        const char* name;
        bool complete;
        bool viaTarget;
    };
    const Case cases[] = {
        {"stop by id", false, false},
        {"complete by id", true, false},
        {"stop by target", false, true},
        {"complete by target", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        completions = 0;
        GameObject& object = GameObject::Create();
        // Both end in the same frame; the first one's completion kills the second before its last step.
        TweenHandle second;
        // Captures second by reference, because the handle is assigned after this call is created.
        // The order of creation matters: it puts this call ahead of the tween it kills.
        Tweens::DelayedCall(0.5f, [&] {
            if (c.viaTarget)
                Tweens::KillTarget(object.GetId(), c.complete);
            else
                second.Kill(c.complete);
        });
        second = Tweens::Value(0.0f, 1.0f, 0.5f, Record(), object.GetId())
                     .SetEase(Ease::Linear)
                     .OnComplete(Count());
        StepFrames(4, QUARTER);
        EXPECT_EQ(values.back(), c.complete ? 1.0f : 0.5f);
        EXPECT_EQ(values.size(), c.complete ? 2u : 1u);
        EXPECT_EQ(completions, c.complete ? 1 : 0);
        DestroyImmediate(object);
    }
}

// The target disappears during the last step, between the final setter call and the completion.
// The tween has to look for its target again before it completes.
TEST_F(TweensTest, SetterDestroyingItsTargetSkipsTheCompletion) {
    GameObject& object = GameObject::Create();
    const ObjectId id = object.GetId();
    Tweens::Value(
        0.0f, 1.0f, 0.5f,
        [id](float value) {
            // An exact comparison works because the last step passes the end value itself.
            if (value == 1.0f)
                DestroyImmediate(static_cast<GameObject&>(*Object::Find(id)));
        },
        id)
        .OnComplete(Count());
    StepFrames(60);
    EXPECT_EQ(Object::Find(id), nullptr);
    EXPECT_EQ(completions, 0);
}

// Reset runs while the list is being advanced and drops the very tween whose callback is running.
// The call created after it must survive and run once.
TEST_F(TweensTest, ResetFromACallbackDropsEverythingButWhatComesAfter) {
    int later = 0;
    Tweens::DelayedCall(0.1f, [&] {
        Tweens::Reset();
        Tweens::DelayedCall(0.0f, [&] { ++later; });
    });
    Tweens::Value(0.0f, 1.0f, 1.0f, Record()).OnComplete(Count());
    StepFrames(120);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(completions, 0);
    // 0.1 seconds is about six frames, and the delayed call comes ahead of this tween in its
    // frame, so there is no value from the frame of the reset.
    EXPECT_LE(values.size(), 6u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Throws from each kind of callback: a delayed call, a completion and a setter. An exception must
// stay with its own tween, which ends without completing.
TEST_F(TweensTest, ThrowingCallbacksAreLoggedAndTheOthersGoOn) {
    auto log = std::make_shared<CountingLogHandler>();
    Logger::SetHandler(log);
    int setterCalls = 0;
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("call"); }).OnComplete(Count());
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("completion"); });
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) {
        ++setterCalls;
        throw std::runtime_error("setter");
    }).OnComplete(Count());
    // Created last and as long as the first two, so it is reached after both have thrown.
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete(Count());
    // Two seconds, in which a setter that kept running would have been called and logged about 60
    // times.
    StepFrames(120);
    EXPECT_EQ(log->exceptions, 3);
    EXPECT_EQ(setterCalls, 1) << "a throwing setter ends its tween";
    EXPECT_EQ(completions, 1) << "only the well-behaved tween completes";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
} // namespace Engine
