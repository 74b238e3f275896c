/*
 * Feeds scripted pointer input through whole frames and checks which handlers the event system
 * calls, and in what order. The fixture sets up an event system and a canvas, and recording
 * handlers append entries such as "A.Down" to one list. Input has to be scripted before the frames
 * are stepped, since the handlers run during those frames. Hover state carries over from one tap
 * to the next, so some tests clear the list or move the pointer away in between.
 */
#include "engine/UI/EventSystem.h"

#include "UiTestObjects.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Input.h"
#include "engine/Input/ScriptedInput.h"
#include "engine/Input/UiHitTest.h"
#include "engine/UI/Button.h"
#include "engine/UI/SortingLayer.h"
#include "engine/UI/Text.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The two areas do not overlap, so moving from the centre of one to the centre of the other must
// leave the first target and enter the second.
const Rect LEFT{{100, 100}, {400, 400}};
const Rect RIGHT{{600, 100}, {900, 400}};

// Reads the UI hit test where the pointer goes down, as the game's input controller does in its Update.
class OverUiProbe final : public Component {
public:
    void Update() override {
        if (Input::GetPointerDown())
            pressesOverUi.push_back(UiHitTest::IsOverUi(glm::vec2(Input::PointerPosition())));
    }
    std::vector<bool> pressesOverUi;
};

// Destroys its target in the Update of a press frame, before the event system's step of that frame.
class DestroyOnPress final : public Component {
public:
    explicit DestroyOnPress(GameObject& target) : _target(target) {}
    void Update() override {
        // A press can come after the target is gone, so the reference is tested before it is
        // followed.
        if (Input::GetPointerDown() && _target)
            Destroy(*_target);
    }

private:
    Ref<GameObject> _target;
};

// Overrides the click alone, so enter, down and up pass without an exception and one tap throws
// exactly once.
class Thrower final : public Component, public IPointerHandler {
public:
    void OnPointerClick(const PointerEventData&) override { throw std::runtime_error("listener failed"); }
};

class EventSystemTest : public EngineTest {
protected:
    // A pointer target: an image carrying a recorder.
    GameObject& MakeTarget(const char* name, Canvas& on, Rect area) {
        GameObject& object = UiTest::MakeImage(name, on.GetTransform(), area).GetGameObject();
        object.AddComponent<UiTest::RecordingHandler>(calls);
        return object;
    }
    void Tap(Rect area) {
        ScriptedInput::Tap(UiTest::Center(area));
        // Two frames let both the down and the up of the tap be dispatched before this returns, so
        // callers can check the click at once.
        StepFrames(2);
    }

    // Declared ahead of the system because members are initialised in declaration order, and the
    // component is added to this object.
    GameObject& eventSystem = GameObject::Create("EventSystem");
    EventSystem& system = eventSystem.AddComponent<EventSystem>();
    Canvas& canvas = UiTest::MakeCanvas("Canvas");
    std::vector<std::string> calls;
};

TEST_F(EventSystemTest, APressOverAButtonIsOverUiAndClicksIt) {
    GameObject& object = UiTest::MakeImage("Button", canvas.GetTransform(), LEFT).GetGameObject();
    int clicks = 0;
    object.AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; });
    OverUiProbe& probe = GameObject::Create("Probe").AddComponent<OverUiProbe>();

    EXPECT_TRUE(UiHitTest::IsOverUi(UiTest::Center(LEFT)));
    // The hit test reports the game object that was hit, not its image or button component.
    EXPECT_EQ(UiHitTest::ElementsAt(UiTest::Center(LEFT)), std::vector<Ref<Object>>{Ref<Object>(&object)});
    EXPECT_FALSE(UiHitTest::IsOverUi(UiTest::Center(RIGHT)));

    Tap(LEFT);
    Tap(RIGHT);
    EXPECT_EQ(clicks, 1);
    // One entry per press: the first landed on the button, the second on empty space, which is
    // also why clicks stays at 1.
    EXPECT_THAT(probe.pressesOverUi, ElementsAre(true, false));

    DestroyImmediate(eventSystem);
    EXPECT_FALSE(UiHitTest::IsOverUi(UiTest::Center(LEFT))) << "no event system, no UI hit test";
}

TEST_F(EventSystemTest, TheTopMostOfOverlappingCanvasesTakesThePointer) {
    const int screens = SortingLayer::Add("Screens");
    struct Case {
        const char* name;
        int firstLayer, firstOrder, secondLayer, secondOrder;
        const char* winner;
    };
    // The layer is compared before the order, so Screens with order 0 beats the default layer with
    // order 100. The order decides only within one layer, and if that is equal too, the canvas
    // later in the scene wins.
    const Case cases[] = {
        {"higher order on one layer", 0, 5, 0, 2, "First"},
        {"higher layer beats a higher order", screens, 0, 0, 100, "First"},
        {"higher layer, created later", 0, 100, screens, 0, "Second"},
        {"a tie goes to the later in the scene", 0, 1, 0, 1, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        Canvas& first = UiTest::MakeCanvas("FirstCanvas", c.firstLayer, c.firstOrder);
        Canvas& second = UiTest::MakeCanvas("SecondCanvas", c.secondLayer, c.secondOrder);
        MakeTarget("First", first, LEFT);
        MakeTarget("Second", second, LEFT);

        Tap(LEFT);
        const std::string winner = c.winner;
        EXPECT_THAT(calls,
                    ElementsAre(winner + ".Enter", winner + ".Down", winner + ".Up", winner + ".Click"));
        // Both canvases go before the next row, whose pointer lands on the same area and must find
        // just its own pair.
        DestroyImmediate(first.GetGameObject());
        DestroyImmediate(second.GetGameObject());
    }
}

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameTarget) {
    MakeTarget("A", canvas, LEFT);
    MakeTarget("B", canvas, RIGHT);

    ScriptedInput::Press(UiTest::Center(LEFT));
    StepFrames(1);
    ScriptedInput::MoveTo(UiTest::Center(RIGHT));
    StepFrames(1);
    ScriptedInput::Release();
    StepFrames(1);
    // The release goes to A, which took the press, although the pointer is over B by then. B gets
    // neither an up nor a click, as the press did not start on it.
    EXPECT_THAT(calls, ElementsAre("A.Enter", "A.Down", "A.Exit", "B.Enter", "A.Up"));

    calls.clear();
    Tap(LEFT);
    // The pointer was left over B, so this tap starts by leaving it.
    EXPECT_THAT(calls, ElementsAre("B.Exit", "A.Enter", "A.Down", "A.Up", "A.Click"));
}

TEST_F(EventSystemTest, TheHandlerIsTheFirstOneAboveTheHitGraphic) {
    GameObject& button = UiTest::MakeElement("Button", canvas.GetTransform(), LEFT).GetGameObject();
    button.AddComponent<UiTest::RecordingHandler>(calls);
    // The pointer hits the label's text, which has no handler, so the events climb to the button
    // object above it.
    GameObject& label = GameObject::Create("Label", &button.GetTransform());
    label.AddComponent<Text>().SetText("Play");

    Tap(LEFT);
    EXPECT_THAT(calls, ElementsAre("Button.Enter", "Button.Down", "Button.Up", "Button.Click"));
}

TEST_F(EventSystemTest, OnlyRaycastTargetsStopThePointer) {
    MakeTarget("Button", canvas, LEFT);
    // Made after the button on the same area, so it lies on top and would take the pointer if it
    // were a raycast target.
    Image& cover = UiTest::MakeImage("Cover", canvas.GetTransform(), LEFT);

    cover.SetRaycastTarget(false);
    Tap(LEFT);
    EXPECT_THAT(calls, ElementsAre("Button.Enter", "Button.Down", "Button.Up", "Button.Click"));

    // Leaving the button here puts its exit into the list before the clear. Otherwise the cover
    // would take over the hover during the next tap and "Button.Exit" would show up in a list that
    // must stay empty.
    ScriptedInput::MoveTo({0, 0});
    StepFrames(1);
    calls.clear();
    cover.SetRaycastTarget(true);
    Tap(LEFT);
    EXPECT_THAT(calls, IsEmpty()) << "a cover without a handler takes the press for nobody";
}

TEST_F(EventSystemTest, ADestroyedTargetGetsNothing) {
    GameObject& target = MakeTarget("A", canvas, LEFT);
    ScriptedInput::Press(UiTest::Center(LEFT));
    StepFrames(1);
    // The press has already reached A, yet neither the up nor the click may follow once its
    // destruction has been asked for.
    Destroy(target);
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_THAT(calls, ElementsAre("A.Enter", "A.Down")) << "asked to go before the release";

    calls.clear();
    GameObject& doomed = MakeTarget("B", canvas, LEFT);
    GameObject::Create("Destroyer").AddComponent<DestroyOnPress>(doomed);
    StepFrames(1);
    Tap(LEFT);
    EXPECT_THAT(calls, IsEmpty()) << "asked to go in the frame of the press";
}

TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    auto log = LogCapture::Install();
    GameObject& target = UiTest::MakeImage("A", canvas.GetTransform(), LEFT).GetGameObject();
    target.AddComponent<Thrower>();
    target.AddComponent<UiTest::RecordingHandler>(calls);

    Tap(LEFT);
    EXPECT_THAT(calls, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click"));
    // The click of one handler throws, yet the recorder on the same object still logs "A.Click",
    // and the exception ends up in the log instead of leaving the frame.
    EXPECT_EQ(log->Count(LogType::Exception), 1u);
}

TEST_F(EventSystemTest, OnlyTheFirstOfTwoEventSystemsDispatches) {
    auto log = LogCapture::Install();
    GameObject::Create("Second").AddComponent<EventSystem>();
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
    EXPECT_EQ(EventSystem::Current(), &system);
    MakeTarget("A", canvas, LEFT);

    Tap(LEFT);
    // Had both systems dispatched, each of these entries would appear twice.
    EXPECT_THAT(calls, ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click"));

    DestroyImmediate(eventSystem);
    EXPECT_TRUE(UiHitTest::IsOverUi(UiTest::Center(LEFT))) << "the second one answers now";
}

} // namespace
} // namespace Engine
