/*
 * Loads the play scene and checks how its camera's field of view follows the shape of the screen.
 * Wide screens and the 1080x1920 design keep the designed angle, and a narrower one widens it
 * until the board's edges just fit. The view is read one frame after a size is set.
 */
#include "Scenes/BoardFraming.h"

#include "Scenes/GameContent.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/Camera.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

// The play scene's camera on screens of every shape.
class BoardFramingTest : public GameTest {
protected:
    BoardFramingTest() {
        Engine::SceneManager::LoadSceneNow(Game::PLAY_SCENE);
        StepFrames(1);
        camera = Engine::Camera::Main();
        framing = camera->GetGameObject().GetComponent<Game::BoardFraming>();
    }

    Engine::Camera* camera = nullptr;
    Game::BoardFraming* framing = nullptr;
};

TEST_F(BoardFramingTest, ThePortraitDesignKeepsItsViewAndATallerPhoneWidensItToTheBoardsWidth) {
    ASSERT_NE(framing, nullptr);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), framing->fieldOfView) << "the headless 1080x1920";
    // Ends on the design size, so coming back from a landscape screen is checked too.
    for (const glm::ivec2 size : {glm::ivec2(960, 720), glm::ivec2(1080, 1920)}) {
        Engine::Screen::SetSize(size.x, size.y);
        StepFrames(1);
        EXPECT_FLOAT_EQ(camera->GetFieldOfView(), framing->fieldOfView) << size.x << "x" << size.y;
    }

    Engine::Screen::SetSize(900, 2200);
    StepFrames(1);
    EXPECT_GT(camera->GetFieldOfView(), framing->fieldOfView);
    // 900 / 2200 is about 0.41, narrower than the design's 0.56. The points at plus and minus
    // halfWidth must then land within a pixel of x = 900 and x = 0.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 edge =
            camera->WorldToScreenPoint({side * framing->halfWidth, 4.0f, framing->boardDepth});
        EXPECT_NEAR(edge.x, side < 0.0f ? 0.0f : 900.0f, 1.0f) << "the board's edge just in view";
    }
}

// Zero stands in the first argument for a screen with no size and in the second for a camera on
// the board.
TEST_F(BoardFramingTest, AScreenWithNoSizeOrACameraOnTheBoardKeepsTheDesignedView) {
    ASSERT_NE(framing, nullptr);
    EXPECT_FLOAT_EQ(framing->FieldOfViewFor(0.0f, 10.0f), framing->fieldOfView);
    EXPECT_FLOAT_EQ(framing->FieldOfViewFor(0.5f, 0.0f), framing->fieldOfView);
}
