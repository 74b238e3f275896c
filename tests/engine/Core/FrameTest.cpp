#include "engine/Core/Frame.h"

#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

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
        _started = true;
        StartRoutine(AfterNextFrame(this));
        Tweens::DelayedCall(0.0f, [this] { Record("DelayedCall"); });
    }

private:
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
    calls.clear();

    StepFrames(2);

    EXPECT_THAT(calls, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "b.DelayedCall", //
                                   "a.Update", "b.Update", "b.Routine"));
    EXPECT_EQ(log->Count(LogType::Exception), 2u);
    EXPECT_EQ(log->lines.front().message, "update failed");
}

TEST_F(FrameTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    class Spawner final : public RecordingComponent {
    public:
        using RecordingComponent::RecordingComponent;
        void Update() override {
            Record("Update");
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

    EXPECT_THAT(calls, ElementsAre("spawner.Start", "spawner.Update", "spawned.Awake", "spawned.OnEnable",
                                   "spawned.Start", "spawner.Update", "spawned.Update"));
}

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
