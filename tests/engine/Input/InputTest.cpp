/*
 * Checks how queued pointer, touch and back events turn into the state a frame reads. Tests queue
 * events, step a frame that consumes the queue, and then compare the down, held and up flags and
 * the position, either from a component's Update or after the frame. Down, up and back last for
 * one frame, while held and position carry over. Queueing must come before the StepFrames call
 * that is meant to see the event.
 */
#include "engine/Input/Input.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/ScriptedInput.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// One frame: what is queued before it, and what the frame then reads.
struct Frame {
    // Each letter pairs with the entry of xs at the same index.
    std::string queued; // d = down, m = move, u = up, in order; each event at the x below
    std::vector<float> xs;
    // The remaining fields are expected values, taken once the whole queue of the frame has been
    // applied.
    bool down;
    bool held;
    bool up;
    float x;
};

// Needs at least as many entries in xs as letters in queued. The y is fixed at 7, which the
// position check relies on; a letter other than d, m or u queues nothing.
void QueueFrame(const Frame& frame) {
    for (size_t i = 0; i < frame.queued.size(); ++i) {
        const glm::vec2 at(frame.xs[i], 7.0f);
        switch (frame.queued[i]) {
        case 'd':
            Input::QueuePointerDown(at);
            break;
        case 'm':
            Input::QueuePointerMove(at);
            break;
        case 'u':
            Input::QueuePointerUp(at);
            break;
        }
    }
}

// Reads the pointer from inside Update, as game code does.
class PointerReader final : public Component {
public:
    void Update() override {
        down = Input::GetPointerDown();
        held = Input::GetPointer();
        up = Input::GetPointerUp();
        position = Input::PointerPosition();
    }
    bool down = false;
    bool held = false;
    bool up = false;
    // No case expects this start value, so a reader whose Update never ran fails the position
    // check.
    glm::vec3 position{-1.0f};
};

class InputTest : public EngineTest {};

TEST_F(InputTest, FramesSeeQueuedEventsAsDownHeldUp) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // In "ud" while held, the up ends the first press and the down starts a new one, so all three
    // flags are true and x is 30, from the last event. In "dmu" the press is over by the end of
    // the queue, so held is false although both edges show.
    const Case cases[] = {
        {"press, hold, release",
         {{"d", {10}, true, true, false, 10},
          {"", {}, false, true, false, 10},
          {"m", {30}, false, true, false, 30},
          {"u", {40}, false, false, true, 40},
          {"", {}, false, false, false, 40}}},
        {"press and release inside one frame",
         {{"dmu", {10, 20, 30}, true, false, true, 30}, {"", {}, false, false, false, 30}}},
        {"release then press inside one frame",
         {{"d", {10}, true, true, false, 10}, {"ud", {20, 30}, true, true, true, 30}}},
        {"up without a press is no release", {{"mu", {5, 6}, false, false, false, 6}}},
        {"a second down while held is no new press",
         {{"d", {10}, true, true, false, 10}, {"d", {20}, false, true, false, 20}}},
        {"moves alone only move", {{"mm", {3, 4}, false, false, false, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a pointer left held or moved by one case would change the edges seen in
        // the next. The reader is created afterwards, so each case has its own.
        ResetAll();
        auto& reader = GameObject::Create("Reader").AddComponent<PointerReader>();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& frame = c.frames[i];
            QueueFrame(frame);
            StepFrames(1);
            EXPECT_EQ(reader.down, frame.down);
            EXPECT_EQ(reader.held, frame.held);
            EXPECT_EQ(reader.up, frame.up);
            EXPECT_EQ(reader.position, glm::vec3(frame.x, 7.0f, 0.0f));
            // The edge flags are still readable after the frame has ended; they change when a
            // later frame takes its events.
            EXPECT_EQ(Input::GetPointerDown(), frame.down);
        }
    }
}

TEST_F(InputTest, EventsQueuedDuringAFrameWaitForTheNext) {
    // Queues from Update, as a backend on another schedule would; the frame that queued must not see it.
    class Presser final : public Component {
    public:
        void Update() override {
            // Read before queueing, so in the first frame this is false in any case. The
            // GetPointer check after that frame is what shows the event was held back.
            sawDown = Input::GetPointerDown();
            if (!pressed)
                Input::QueuePointerDown({1.0f, 2.0f});
            pressed = true;
        }
        bool pressed = false;
        bool sawDown = false;
    };
    auto& presser = GameObject::Create("Presser").AddComponent<Presser>();
    StepFrames(1);
    EXPECT_FALSE(presser.sawDown);
    EXPECT_FALSE(Input::GetPointer());
    // The second frame takes the press queued by the first; the pressed flag keeps Update from
    // queueing another.
    StepFrames(1);
    EXPECT_TRUE(presser.sawDown);
    EXPECT_TRUE(Input::GetPointer());
}

TEST_F(InputTest, TouchCountFollowsQueuedCountAndMouseCountsNone) {
    Input::QueuePointerDown({1.0f, 1.0f});
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::QueueTouchCount(3);
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 3);
    EXPECT_TRUE(Input::GetPointer()); // the count does not touch the pointer
    // A negative count reads back as 0.
    Input::QueueTouchCount(-2);
    StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheBackActionLastsItsFrameAndLeavesThePointerWhereItWas) {
    Input::QueuePointerDown({5.0f, 5.0f});
    Input::QueuePointerMove({40.0f, 7.0f});
    // Two back actions in one frame still make a single flag, which the next frame clears.
    Input::QueueBack();
    Input::QueueBack();
    // Released where the pointer is: the back action carries no position.
    ScriptedInput::Release();
    StepFrames(1);
    EXPECT_TRUE(Input::GetBackDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(40.0f, 7.0f, 0.0f));
    StepFrames(1);
    EXPECT_FALSE(Input::GetBackDown());
}

TEST_F(InputTest, ResetDropsStateAndQueuedEvents) {
    // This press is consumed by a frame and becomes state, while the three events after it are
    // still queued when Reset runs, so both kinds are covered.
    Input::QueuePointerDown({5.0f, 5.0f});
    StepFrames(1);
    Input::QueuePointerUp({6.0f, 6.0f});
    Input::QueueTouchCount(2);
    Input::QueueBack();
    Input::Reset();
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(0.0f));
    // Any event that survived Reset would be delivered by this frame.
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetBackDown());
}

} // namespace
} // namespace Engine
