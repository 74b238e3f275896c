/*
 * Checks how BoardPlacement turns a screen point into a point on the board. World points are
 * projected by a camera with a fixed position and field of view, and BoardPointAt has to lead back
 * to them, or to the nearest grid point when snapping is on. A camera that faces away, or no main
 * camera, gives no point.
 */
#include "app/Editor/BoardPlacement.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Physics/Camera.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using App::Editor::BoardPlacement;

// The play scene's camera: in front of the board, looking along +z at it.
class BoardPlacementTest : public EngineTest {
protected:
    BoardPlacementTest() {
        eye.GetTransform().SetPosition({0.0f, 4.5f, -17.9f});
        camera.SetFieldOfView(42.0f);
    }

    glm::vec2 ScreenPointOf(glm::vec3 world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }

    // Declared before camera, whose initializer adds the component to it.
    Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    BoardPlacement placement;
};

TEST_F(BoardPlacementTest, MeetsTheBoardWhereThePointShowsIt) {
    placement.SetSnapping(false);
    for (const glm::vec3 world :
         {glm::vec3(0.0f, 4.5f, 0.0f), glm::vec3(-2.7f, 7.1f, 0.0f), glm::vec3(1.9f, 1.2f, 0.0f)}) {
        const auto point = placement.BoardPointAt(camera, ScreenPointOf(world));
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->x, world.x, 1e-3f);
        EXPECT_NEAR(point->y, world.y, 1e-3f);
        EXPECT_EQ(point->z, BoardPlacement::BOARD_DEPTH);
    }
}

TEST_F(BoardPlacementTest, SnapsToTheGridWithAPlainZero) {
    placement.SetGridStep(0.5f);
    // In steps of 0.5, 1.3 is 2.6 steps and goes to 1.5, while -0.1 is -0.2 steps and goes to
    // zero. Equality cannot tell -0.0 from 0.0, hence the signbit check.
    const auto point = placement.BoardPointAt(camera, ScreenPointOf({1.3f, -0.1f, 0.0f}));
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_FALSE(std::signbit(point->y));
    // The depth of 3 is replaced by the board's.
    EXPECT_EQ(placement.Snap({0.2f, 0.26f, 3.0f}), glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_THROW(placement.SetGridStep(0.0f), std::invalid_argument);
}

TEST_F(BoardPlacementTest, ACameraTurnedAwayShowsNoBoard) {
    eye.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_FALSE(placement.BoardPointAt(camera, {100.0f, 100.0f}));
}

TEST_F(BoardPlacementTest, UsesTheMainCamera) {
    EXPECT_EQ(placement.BoardPointAt(ScreenPointOf({1.0f, 2.0f, 0.0f})), glm::vec3(1.0f, 2.0f, 0.0f));
    Engine::DestroyImmediate(eye);
    EXPECT_FALSE(placement.BoardPointAt({10.0f, 10.0f}));
}

} // namespace
