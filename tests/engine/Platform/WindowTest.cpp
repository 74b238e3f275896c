/*
 * Drives a real window with SDL events and checks what the rest of the engine sees of them:
 * pointer and touches, the back action, lifecycle events and whether a frame is presented. Each
 * test pushes events into SDL's queue, steps the frame loop so that the window's hooks read them,
 * and then looks at Input, AppEvents or the count of presented frames. Nothing changes between a
 * push and the next step, so the order of the two matters.
 */
#include "engine/Platform/Window.h"

#include "engine/Core/Frame.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Render/NullRenderBackend.h"
#include "support/EngineTest.h"
#include "support/SdlEvents.h"

#include <SDL2/SDL.h>

namespace Engine {
namespace {

using SdlEvents::PushFinger;
using SdlEvents::PushKey;
using SdlEvents::PushMouseButton;
using SdlEvents::PushMouseMotion;
using SdlEvents::PushType;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Events go through SDL's own queue and the real frame loop.
class WindowTest : public EngineTest {
protected:
    // The hooks tie the window to StepFrames; without them the pushed events would stay unread.
    // Both members are already built when this body runs.
    WindowTest() { window.InstallFrameHooks(renderer); }

    // Declared before the window, so it is destroyed after it and outlives the hooks that were
    // given it.
    NullRenderBackend renderer;
    Window window{WindowOptions{"test", WIDTH, HEIGHT, false}};
};

TEST_F(WindowTest, OpensAtThePortraitSizeAndSetsTheScreen) {
    EXPECT_EQ(window.GetDrawableSize(), glm::ivec2(WIDTH, HEIGHT));
    EXPECT_EQ(Screen::Width(), WIDTH);
    EXPECT_EQ(Screen::Height(), HEIGHT);
}

TEST_F(WindowTest, LeftMouseButtonIsThePointerWithYUp) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    // A mouse position names a pixel and the pointer sits at that pixel's centre, hence the half.
    // SDL counts y down from the top, so row 200 becomes 960 - 200.5 = 759.5.
    EXPECT_NEAR(Input::PointerPosition().x, 100.5f, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition().y, HEIGHT - 200.5f, 1e-3f);

    PushMouseButton(SDL_MOUSEBUTTONUP, 110, 900);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_NEAR(Input::PointerPosition().y, HEIGHT - 900.5f, 1e-3f);
}

TEST_F(WindowTest, OtherButtonsAndTouchEchoesOfTheMouseAreNotThePointer) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
    // SDL can repeat a touch as a mouse event under this mouse id. Taking it as well would count
    // one finger twice, once as a finger and once as a mouse.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(WindowTest, TheFirstFingerDrivesThePointerUntilItLifts) {
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f); // repeated: still two fingers
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_NEAR(Input::PointerPosition().x, 0.25f * WIDTH, 1e-3f);
    // Finger positions are fractions of the window with y down: 0.75 from the top is 0.25 from the
    // bottom, 0.25 * 960 = 240.
    EXPECT_NEAR(Input::PointerPosition().y, 0.25f * HEIGHT, 1e-3f);

    // The second finger neither moves nor ends the gesture.
    PushFinger(SDL_FINGERMOTION, 8, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 99, 0.5f, 0.5f); // never down: ignored
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::TouchCount(), 1);
    // Still 135, finger 7's place; following finger 8 would have given 270.
    EXPECT_NEAR(Input::PointerPosition().x, 0.25f * WIDTH, 1e-3f);

    // Positions outside the window are held at its edge.
    PushFinger(SDL_FINGERMOTION, 7, 1.5f, -0.5f);
    PushFinger(SDL_FINGERUP, 7, 1.5f, -0.5f);
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::TouchCount(), 0);
    // x 1.5 is held at 1, the right edge. y -0.5 is held at 0, the top, which with y up is HEIGHT.
    EXPECT_EQ(glm::vec2(Input::PointerPosition()), glm::vec2(WIDTH, HEIGHT));
}

TEST_F(WindowTest, EscapeAndThePhonesBackKeyAreTheBackActionForOneFrameEach) {
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        // Both keys go through the same press, repeat and release, so the second pass also shows
        // that the first key left nothing held.
        PushKey(SDL_KEYDOWN, key);
        StepFrames(1);
        EXPECT_TRUE(Input::GetBackDown());
        // Held, the key repeats; released, it is over.
        PushKey(SDL_KEYDOWN, key, 1);
        PushKey(SDL_KEYUP, key);
        StepFrames(1);
        EXPECT_FALSE(Input::GetBackDown());
    }
    PushKey(SDL_KEYDOWN, SDLK_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    StepFrames(1);
    EXPECT_FALSE(Input::GetBackDown());
    EXPECT_FALSE(Input::GetPointerDown()) << "no key is the pointer";
}

TEST_F(WindowTest, LifecycleEventsReachTheirSubscribers) {
    int quits = 0, backgrounds = 0, foregrounds = 0;
    AppEvents::QuitRequested().Subscribe([&] { ++quits; });
    AppEvents::EnteredBackground().Subscribe([&] { ++backgrounds; });
    AppEvents::EnteredForeground().Subscribe([&] { ++foregrounds; });
    // All three are queued together and read in one frame, so each subscriber must hear its own
    // event once and not the others'.
    PushType(SDL_APP_WILLENTERBACKGROUND);
    PushType(SDL_APP_DIDENTERFOREGROUND);
    PushType(SDL_QUIT);
    StepFrames(1);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
}

// A still picture is shown once and not again however long it stays still; the first event is drawn in
// the frame that reads it. The pause after an undrawn frame ends for a waiting event and leaves it there.
TEST_F(WindowTest, AStillPictureIsNotShownAgainUntilAnEventComes) {
    // Gives the opening frames time to be presented and the picture time to come to rest before
    // the count is taken.
    StepFrames(60);
    const uint64_t shown = window.PresentedFrameCount();
    EXPECT_GT(shown, 0u);
    StepFrames(10 * 60);
    EXPECT_EQ(window.PresentedFrameCount(), shown);

    // Queued before the wait, so the pause has an event to end for. Since the wait leaves it in
    // the queue, the next step reads it and presents exactly one more frame.
    PushMouseMotion(10, 10);
    EXPECT_TRUE(window.WaitOutUndrawnFrame());
    StepFrames(1);
    EXPECT_EQ(window.PresentedFrameCount(), shown + 1);
    EXPECT_TRUE(FrameActivity::NeedsDrawing());
}

} // namespace
} // namespace Engine
