#include "engine/Core/FrameActivity.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Routine.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Tween/Tweens.h"
#include "support/EngineTest.h"

#include <functional>

namespace Engine {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class FrameActivityTest : public EngineTest {
protected:
    static int Frames(float seconds) { return static_cast<int>(seconds / FRAME) + 1; }
    // Past the draws that follow the last change, with a few frames to spare for a motion's last frame.
    static void StepUntilStill() { StepFrames(Frames(FrameActivity::DRAW_AFTER_CHANGE_SECONDS) + 6); }

    static Routine TickEverySecond(int& ticks) {
        while (true) {
            co_await WaitForSeconds{1};
            ++ticks;
        }
    }
};

// Each change is drawn from its frame on, for as long as it goes on, and the frames stop once it is over,
// also where what is over is posed again every frame with the values it has (an ended animator state).
TEST_F(FrameActivityTest, EveryKindOfChangeIsDrawnForAsLongAsItLasts) {
    constexpr float LASTS = 1.5f;
    const struct {
        const char* change;
        float lasts;
        std::function<void(GameObject&)> make;
    } cases[] = {
        {"a tween moves", LASTS,
         [](GameObject& o) {
             Tweens::Move(o.GetTransform(), {1, 0, 0}, LASTS);
         }},
        {"particles fly", LASTS,
         [](GameObject& o) {
             auto& particles = *o.GetComponent<ParticleSystem>();
             particles.Main().startLifetime = LASTS;
             particles.Play();
         }},
        {"an animator plays", LASTS,
         [](GameObject& o) {
             auto& animator = *o.GetComponent<Animator>();
             animator.AddState({"Open", LASTS, WrapMode::Once, [](float t, GameObject& posed) {
                                    posed.GetTransform().SetLocalScale(glm::vec3(t));
                                }});
             animator.Play("Open");
         }},
        {"a transform takes a new place", 0.0f,
         [](GameObject& o) {
             o.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
         }},
        {"a colour changes", 0.0f,
         [](GameObject& o) {
             o.GetComponent<MeshRenderer>()->GetMaterial().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
         }},
        {"an object is hidden", 0.0f, [](GameObject& o) { o.SetActive(false); }},
        {"a component is switched off", 0.0f,
         [](GameObject& o) { o.GetComponent<Animator>()->SetEnabled(false); }},
        {"an object is made", 0.0f,
         [](GameObject& o) { GameObject::Create("New", &o.GetTransform()).AddComponent<ParticleSystem>(); }},
        {"an object is destroyed", 0.0f, [](GameObject& o) { Destroy(o); }},
        {"an event arrives", 0.0f, [](GameObject&) { FrameActivity::ReportInput(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& object = GameObject::Create(c.change);
        object.AddComponent<ParticleSystem>();
        object.AddComponent<Animator>();
        object.AddComponent<MeshRenderer>();
        StepUntilStill();
        ASSERT_FALSE(FrameActivity::NeedsDrawing());

        c.make(object);
        StepFrames(1);
        EXPECT_TRUE(FrameActivity::NeedsDrawing());
        if (c.lasts > 0.0f) {
            StepFrames(Frames(c.lasts) - 2);
            EXPECT_TRUE(FrameActivity::NeedsDrawing()) << "still going on";
        }
        StepUntilStill();
        EXPECT_FALSE(FrameActivity::NeedsDrawing()) << "over";
    }
}

// A timer that fires into nothing changes no picture: a once-a-second tick, or a call still waiting.
TEST_F(FrameActivityTest, TimersThatWaitOrTickDrawNothingAndACallDrawsWhenItFires) {
    int ticks = 0;
    GameObject::Create("Timer").AddComponent<Animator>().StartRoutine(TickEverySecond(ticks));
    bool called = false;
    Tweens::DelayedCall(3.0f, [&] { called = true; });
    StepUntilStill();

    StepFrames(Frames(2.0f));
    EXPECT_GE(ticks, 2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(FrameActivity::NeedsDrawing());

    StepFrames(Frames(FrameActivity::DRAW_AFTER_CHANGE_SECONDS));
    EXPECT_TRUE(called) << "on time while nothing is drawn";
    EXPECT_TRUE(FrameActivity::NeedsDrawing());
}

} // namespace
} // namespace Engine
