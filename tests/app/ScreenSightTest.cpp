/*
 * Checks where, if anywhere, a press on the screen would reach an object in the scene. The fixture
 * fixes the screen size and field of view so that expected pixels can be worked out by hand. One
 * test places spheres and compares the returned point, and the other covers child colliders and UI
 * in the way.
 */
#include "app/ScreenSight.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Screen.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Camera.h"
#include "engine/Physics/SphereCollider.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using App::ScreenSight;

// A camera at the origin looking along +z, and a tap target of radius 0.5 on a square screen.
class ScreenSightTest : public EngineTest {
protected:
    ScreenSightTest() {
        Engine::Screen::SetSize(1000, 1000);
        // With 90 degrees on a square screen, the view's half-width equals the depth. At z = 10 it
        // reaches x = 10, so a target at x = 12 is out of view, while x = 5 lands at 500 + 5 / 10
        // * 500 = 750.
        camera.SetFieldOfView(90.0f);
    }

    static Engine::GameObject& Ball(const char* name, glm::vec3 position, float radius = 0.5f) {
        Engine::GameObject& ball = Engine::GameObject::Create(name);
        ball.GetTransform().SetPosition(position);
        ball.AddComponent<Engine::SphereCollider>().SetRadius(radius);
        return ball;
    }

    // Initialised before the constructor body, which already uses it.
    Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
};

TEST_F(ScreenSightTest, AnObjectCanBePressedOnlyWhereTheCameraShowsItAndNothingStandsInFront) {
    const struct {
        const char* name;
        glm::vec3 target;
        std::vector<glm::vec3> others;
        std::optional<glm::vec2> press;
    } cases[] = {
        {"in plain sight", {0, 0, 10}, {}, glm::vec2(500, 500)},
        {"off to the side of the screen", {12, 0, 10}, {}, std::nullopt},
        {"behind the camera", {0, 0, -10}, {}, std::nullopt},
        {"beyond the far plane", {0, 0, 1100}, {}, std::nullopt},
        {"hidden behind another collider", {0, 0, 10}, {{0, 0, 5}}, std::nullopt},
        {"with another collider behind it", {0, 0, 10}, {{0, 0, 15}}, glm::vec2(500, 500)},
        {"beside another collider", {5, 0, 10}, {{0, 0, 5}}, glm::vec2(750, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target goes in first, because made.front() is the object asked about below.
        std::vector<Engine::GameObject*> made{&Ball("Target", c.target)};
        for (const glm::vec3 other : c.others)
            made.push_back(&Ball("Other", other, 1.0f));

        const std::optional<glm::vec2> press = ScreenSight::PressPoint(camera, made.front()->GetTransform());

        // Stops on a mismatch, so c.press holds a value whenever press does.
        ASSERT_EQ(press.has_value(), c.press.has_value());
        if (press) {
            EXPECT_NEAR(press->x, c.press->x, 0.5f);
            EXPECT_NEAR(press->y, c.press->y, 0.5f);
        }
        // The cases share one scene: a sphere left at z = 5 would hide the target of the next
        // case.
        for (Engine::GameObject* object : made)
            Engine::DestroyImmediate(*object);
    }
}

// A press on a UI element never reaches the scene below it; the collider met may be a child's.
TEST_F(ScreenSightTest, UiOverTheObjectHidesItAndAChildsColliderCountsAsItsOwn) {
    Engine::GameObject& node = Engine::GameObject::Create("Node");
    node.GetTransform().SetPosition({0, 0, 10});
    Engine::GameObject& part = Engine::GameObject::Create("Part", &node.GetTransform());
    part.AddComponent<Engine::BoxCollider>();
    EXPECT_TRUE(ScreenSight::PressPoint(camera, node.GetTransform()));

    // Reports a UI hit at every point, so no part of the node stays pressable.
    Engine::UiHitTest::SetProvider(
        [&](glm::vec2) { return std::vector<Engine::Ref<Engine::Object>>{&part}; });
    EXPECT_FALSE(ScreenSight::PressPoint(camera, node.GetTransform()));
}

} // namespace
