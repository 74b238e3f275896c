/*
 * Drives an input controller with scripted pointer input, frame by frame, and checks which calls
 * reach the tappable under the pointer. A press selects the target and taps it, holding the
 * pointer away from the press point gives drags and swipes, and a release sends up and ends the
 * selection. Tappables register with the single controller instance. Input is scripted first and
 * takes effect in the next StepFrames, so each check needs its frames to have run.
 */
#include "Modules/Utility/InputController/InputControllerBase.h"

#include "Modules/Utility/InputController/TestInputController.h"
#include "Modules/Utility/InputController/TestInputTargetObject.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/Camera.h"
#include "engine/Physics/SphereCollider.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace Modules::Utility::InputController;
using Modules::Utils::GeneralUtils::Direction;
using ::testing::ElementsAre;

namespace {

class RecordingTappable final : public Engine::Component, public ITappable {
public:
    // Uses the instance without a null check, so the controller has to exist before a tappable
    // starts; the fixture creates it first.
    void Start() override { InputControllerBase::Instance()->AddTappable(*this); }
    void OnDestroy() override {
        // At teardown the controller may be gone before the tappable, and then there is nothing to
        // unregister from.
        if (auto* controller = InputControllerBase::Instance())
            controller->RemoveTappable(*this);
    }
    void OnTap() override { calls.push_back("tap"); }
    void OnUp() override { calls.push_back("up"); }
    void OnSwipe(Direction direction) override {
        calls.push_back("swipe " + Engine::EnumToString(direction));
    }
    void OnDrag(glm::vec3 drag) override {
        // Drags of zero are left out, so a resting pointer does not fill the log.
        if (drag != glm::vec3(0.0f))
            calls.push_back("drag " + std::to_string(static_cast<int>(drag.x)));
    }
    std::vector<std::string> calls;
};

} // namespace

class InputControllerBaseTest : public GameTest {
protected:
    InputControllerBaseTest() {
        // Set before the target's screen point is computed and before the swipe threshold is read,
        // as both depend on the screen size.
        Engine::Screen::SetSize(1242, 2688);
        Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().SetMain(true);
        controller = &Engine::GameObject::Create("Input").AddComponent<TestInputController>();
        target = &MakeTarget<RecordingTappable>("Flower", {0, 0, 10});
        // Needs the main camera from above; projecting the target's world position keeps the tests
        // free of fixed pixel coordinates.
        targetPoint = glm::vec2(Engine::Camera::Main()->WorldToScreenPoint({0, 0, 10}));
    }

    template <typename T>
    T& MakeTarget(const char* name, glm::vec3 position, int layer = Game::INPUT_MASK_LAYER) {
        auto& object = Engine::GameObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        // The collider gives the pointer something to hit; the object has no other shape.
        object.AddComponent<Engine::SphereCollider>().SetRadius(1.0f);
        return object.AddComponent<T>();
    }

    // Presses on the target, then holds the pointer at an offset for a few frames.
    void PressAndDrag(glm::vec2 offset, int heldFrames) {
        Engine::ScriptedInput::Press(targetPoint);
        // The press gets a frame of its own, so the target is selected at its centre before the
        // pointer moves away.
        StepFrames(1);
        Engine::ScriptedInput::MoveTo(targetPoint + offset);
        StepFrames(heldFrames);
    }

    InputControllerBase* controller = nullptr;
    RecordingTappable* target = nullptr;
    glm::vec2 targetPoint{};
};

TEST_F(InputControllerBaseTest, APressTapsTheTappableUnderItAtOnce) {
    Engine::ScriptedInput::Press(targetPoint);
    StepFrames(1);
    // The pointer is still down: the tap comes with the press and does not wait for the release.
    EXPECT_THAT(target->calls, ElementsAre("tap"));
    EXPECT_EQ(controller->GetSelectedTappable(), target);
}

TEST_F(InputControllerBaseTest, NothingIsTappedWhileInputIsOffOverUiOrOffTheLayer) {
    // Three obstacles are tried in turn, and the first two are removed again before the next, so
    // each has to stop the tap alone.
    controller->SetIsInputEnable(false);
    Engine::ScriptedInput::Tap(targetPoint);
    StepFrames(2);
    controller->SetIsInputEnable(true);

    // The provider ignores the point and reports an object everywhere, which makes the whole
    // screen count as covered by UI.
    Engine::UiHitTest::SetProvider(
        [this](glm::vec2) { return std::vector<Engine::Ref<Engine::Object>>{controller}; });
    Engine::ScriptedInput::Tap(targetPoint);
    StepFrames(2);
    Engine::UiHitTest::Reset();

    target->GetGameObject().SetLayer(0);
    Engine::ScriptedInput::Tap(targetPoint);
    StepFrames(2);

    EXPECT_TRUE(target->calls.empty());
}

TEST_F(InputControllerBaseTest, SwipeThresholdIs65PixelsOnA2688PixelScreen) {
    // Exactly at the threshold there is no swipe; the offset has to be greater, as the 66 pixels
    // below show.
    PressAndDrag({65, 0}, 3);
    EXPECT_THAT(target->calls, ElementsAre("tap", "drag 65"));
    EXPECT_FLOAT_EQ(controller->GetMoveThreshold(), 65.0f);

    Engine::ScriptedInput::Release();
    StepFrames(1);
    // Drops the calls of the first gesture, including the up from its release.
    target->calls.clear();
    PressAndDrag({66, 0}, 3);
    // The swipe is measured from the press point, so it repeats in all three held frames while the
    // pointer rests 66 pixels away. The drag is the movement since the last frame, so it is
    // nonzero in the first of them alone. Within a frame the swipe comes before the drag.
    EXPECT_THAT(target->calls, ElementsAre("tap", "swipe Right", "drag 66", "swipe Right", "swipe Right"));
}

TEST_F(InputControllerBaseTest, SwipeDirectionPrefersHorizontalOnATie) {
    const struct {
        // Equal distances count as horizontal, so (100, 100) is Right; (20, 100) is Up because the
        // vertical part is larger.
        glm::vec2 offset;
        const char* swipe;
    } cases[] = {{{100, 100}, "swipe Right"}, {{-100, 100}, "swipe Left"},  {{20, 100}, "swipe Up"},
                 {{20, -100}, "swipe Down"},  {{-100, -100}, "swipe Left"}, {{100, -99}, "swipe Right"}};
    for (const auto& c : cases) {
        target->calls.clear();
        PressAndDrag(c.offset, 1);
        Engine::ScriptedInput::Release();
        StepFrames(1);
        // Guards the index below, where entry 0 is the tap and entry 1 the swipe.
        ASSERT_GE(target->calls.size(), 2u);
        EXPECT_EQ(target->calls[1], c.swipe) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(InputControllerBaseTest, ReleaseSendsUpOnceAndClearsTheSelection) {
    Engine::ScriptedInput::Tap(targetPoint);
    // One frame more than press and release need, to show that up is not sent again.
    StepFrames(3);
    EXPECT_THAT(target->calls, ElementsAre("tap", "up"));
    EXPECT_EQ(controller->GetSelectedTappable(), nullptr);
}

TEST_F(InputControllerBaseTest, ADestroyedSelectionGetsNoMoreCalls) {
    Engine::ScriptedInput::Press(targetPoint);
    StepFrames(1);
    Engine::DestroyImmediate(target->GetGameObject());
    // 200 pixels would be a swipe and the release an up, so both paths run with a selection that
    // no longer exists.
    Engine::ScriptedInput::MoveTo(targetPoint + glm::vec2(200, 0));
    StepFrames(1);
    Engine::ScriptedInput::Release();
    StepFrames(1);
    EXPECT_EQ(controller->GetSelectedTappable(), nullptr);
}

TEST_F(InputControllerBaseTest, ASecondControllerDestroysItsOwnObject) {
    Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("Second"));
    second->AddComponent<TestInputController>();
    // The reference reads as empty because the duplicate removed its whole object while being
    // added, not just the component.
    EXPECT_FALSE(second);
    EXPECT_EQ(InputControllerBase::Instance(), controller);

    // The pointer `controller` dangles after this; the test goes on with the third one.
    Engine::DestroyImmediate(controller->GetGameObject());
    auto& third = Engine::GameObject::Create("Third").AddComponent<TestInputController>();
    EXPECT_EQ(InputControllerBase::Instance(), &third) << "a destroyed instance counts as absent";
}

TEST_F(InputControllerBaseTest, TestTargetWritesItsTapsAndSwipesToTheLog) {
    auto log = LogCapture::Install();
    // The fixture's target stands at the same position and would compete for the press.
    Engine::DestroyImmediate(target->GetGameObject());
    MakeTarget<TestInputTargetObject>("Bud", {0, 0, 10});
    StepFrames(1);

    // 80 pixels down is past the threshold of 65, and with no release the log gets just the tap
    // and the swipe.
    PressAndDrag({0, -80}, 1);

    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0].message, "OnTapHandler: Bud");
    EXPECT_EQ(log->lines[1].message, "OnSwipeHandler: Bud Down");
}
