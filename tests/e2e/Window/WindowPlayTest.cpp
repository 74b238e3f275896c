#include "app/RealTimeLoop.h"

#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "e2e/BotGameTest.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Tween/Tweens.h"
#include "support/ResourceFolder.h"
#include "support/RingStage.h"
#include "support/SdlEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using LevelEditor::Flower;
using LevelEditor::GameController;

// The game on an offscreen window whose frame hooks read SDL's event queue, as the windowed game's do.
class WindowPlayTest : public BotGameTest {
protected:
    WindowPlayTest() {
        Engine::GetFrameHooks().pollPlatform = [this] { window.PollEvents(); };
    }

    // A left button press or release at a screen point (pixels, y up), in SDL's window units (y down).
    void PushMouseButton(Uint32 type, glm::vec2 screenPoint) {
        const glm::ivec2 size = window.GetDrawableSize();
        SdlEvents::PushMouseButton(type, static_cast<int>(std::floor(screenPoint.x)),
                                   size.y - 1 - static_cast<int>(std::floor(screenPoint.y)));
    }

    // Frames until input is on, the camera stands and an open flower waits on the board; that flower.
    static Flower* StepUntilAFlowerCanBeTapped() {
        for (int frame = 0; frame < 10 * 60; ++frame) {
            Engine::Step(FRAME_SECONDS);
            if (Flower* flower = OpenFlowerOnAStillBoard())
                return flower;
        }
        return nullptr;
    }

    static Flower* OpenFlowerOnAStillBoard() {
        const GameController* controller = GameController::Ins();
        const auto* input = Modules::Utility::InputController::InputControllerBase::Instance();
        if (!controller || !input || !input->IsInputEnabled())
            return nullptr;
        if (const Engine::Transform* camera = controller->CameraTransform();
            camera && Engine::Tweens::IsTweening(camera->GetId()))
            return nullptr;
        for (const auto& [id, node] : controller->nodes)
            if (auto* flower = dynamic_cast<Flower*>(node.Get());
                flower && !flower->IsBlocked && flower->IsInNode)
                return flower;
        return nullptr;
    }

    static bool TrayHolds(const Flower& flower) {
        const auto& slots = GameController::Ins()->slots;
        return std::any_of(slots.begin(), slots.end(),
                           [&](const auto& slot) { return slot && slot->Flower.Get() == &flower; });
    }

    Engine::Window window{Engine::WindowOptions{"window play test"}};
};

TEST_F(WindowPlayTest, AMouseClickOnAnOpenFlowerSendsItToTheTray) {
    Start(1);
    Flower* flower = StepUntilAFlowerCanBeTapped();
    ASSERT_TRUE(flower);
    const Engine::Ref<Flower> tapped(*flower);
    const glm::vec3 point = Engine::Camera::Main()->WorldToScreenPoint(flower->GetTransform().GetPosition());

    PushMouseButton(SDL_MOUSEBUTTONDOWN, glm::vec2(point));
    StepFrames(1);
    PushMouseButton(SDL_MOUSEBUTTONUP, glm::vec2(point));
    StepFrames(2);

    ASSERT_TRUE(tapped);
    EXPECT_FALSE(tapped->IsInNode);
    EXPECT_TRUE(tapped->IsMovingToTile);
    EXPECT_TRUE(TrayHolds(*tapped));
    StepFrames(2 * 60);
    ASSERT_TRUE(tapped);
    EXPECT_FALSE(tapped->IsMovingToTile);
    EXPECT_TRUE(TrayHolds(*tapped));
    EXPECT_EQ(GameController::Ins()->MoveSequence().size(), 1u);
}

TEST_F(WindowPlayTest, TheRealTimeLoopEndsWhenTheWindowIsClosed) {
    Start(1);
    App::RealTimeLoop loop(window);
    EXPECT_EQ(loop.Run(3), 3);

    SdlEvents::PushType(SDL_QUIT);
    EXPECT_EQ(loop.Run(std::nullopt), 1);
}

// SDL's timer thread brings the app back while the loop waits in the background.
TEST_F(WindowPlayTest, NoFrameRunsInTheBackgroundAndTheTimeAwayIsNoFramesTime) {
    Start(1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    const float before = Engine::Time::GameTime();
    App::RealTimeLoop loop(window);
    SdlEvents::PushType(SDL_APP_WILLENTERBACKGROUND);
    const SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event event{};
            event.type = SDL_APP_DIDENTERFOREGROUND;
            SDL_PushEvent(&event);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();

    EXPECT_EQ(loop.Run(2), 2);

    // Two frames: the one that saw the app leave, and the first back, each no longer than a frame at 60 Hz.
    EXPECT_LE(Engine::Time::GameTime() - before, 2.0f / 60.0f + 1e-4f);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

// The loop on a still board draws nothing while it waits between frames, yet keeps game time in frame
// steps: a call due later fires on time. Its frame and the frame that reads the next event are the only
// ones drawn.
TEST_F(WindowPlayTest, OnAStillBoardOnlyAFiringCallAndAnEventAreDrawnAndTheCallFiresOnTime) {
    // Buds waiting for water keep a board drawing: the ring holds open flowers only.
    const ResourceFolder resources{ResourceFolder::Start::ShippedCopy};
    resources.Replace("MainLevels/Levels/Level1-1", RING_STAGE);
    Start(1);
    ASSERT_TRUE(StepUntilAFlowerCanBeTapped());
    Engine::NullRenderBackend renderer;
    window.InstallFrameHooks(renderer);
    for (int frame = 0; frame < 10 * 60 && Engine::FrameActivity::NeedsDrawing(); ++frame)
        StepFrames(1);
    ASSERT_FALSE(Engine::FrameActivity::NeedsDrawing()) << "the board comes to rest";
    const uint64_t shown = window.PresentedFrameCount();

    constexpr float DELAY = 0.25f;
    const double due = Engine::Time::GameTimeExact() + DELAY;
    double firedAt = 0.0;
    Engine::Tweens::DelayedCall(DELAY, [&] {
        firedAt = Engine::Time::GameTimeExact();
        SdlEvents::PushType(SDL_QUIT);
    });
    App::RealTimeLoop loop(window);
    constexpr int FRAME_BOUND = 10 * 60;
    EXPECT_LT(loop.Run(FRAME_BOUND), FRAME_BOUND);

    EXPECT_GE(firedAt, due);
    EXPECT_LE(firedAt - due, App::RealTimeLoop::MAX_FRAME_SECONDS);
    EXPECT_EQ(window.PresentedFrameCount(), shown + 2);
}

} // namespace
