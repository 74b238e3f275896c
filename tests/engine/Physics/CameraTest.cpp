/*
 * Checks the camera's projection between world, screen and clip space, and the choice of the main
 * camera. Most tests place a camera with a pose, project points or cast rays, and compare with
 * values worked out from the transform or by hand. Results depend on the shared Screen size as
 * well as on the camera, so tests that need a given aspect set the size first. Screen points have
 * their origin at the bottom left, and their z is the depth along the camera's forward axis.
 */
#include "engine/Physics/Camera.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// The tolerance is absolute and applies to each axis separately, so for screen points it is in
// pixels for x and y and in world units for depth.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    bool orthographic;
};

// Properties that must hold for any orientation loop over these, including one orthographic pose.
const Pose Poses[] = {
    {"unturned", {0, 0, 0}, {0, 0, 0}, false},
    {"looking down on the board", {0, 12, -6}, {60, 0, 0}, false},
    {"turned on every axis", {3, -2, 7}, {10, -40, 20}, false},
    {"orthographic, turned", {1, 5, -3}, {30, 15, 5}, true},
};

class CameraTest : public EngineTest {
protected:
    // Field of view, clip planes and orthographic size stay at their defaults; tests that depend
    // on others set them on the returned camera.
    static Camera& MakeCamera(const Pose& pose) {
        GameObject& object = GameObject::Create(pose.name);
        object.GetTransform().SetPosition(pose.position);
        object.GetTransform().SetEulerAngles(pose.euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographic(pose.orthographic);
        return camera;
    }
};

TEST_F(CameraTest, DefaultsAndAspectFromScreen) {
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.GetNearClipPlane(), 0.3f);
    EXPECT_EQ(camera.GetFarClipPlane(), 1000.0f);
    EXPECT_FALSE(camera.IsOrthographic());
    // Aspect is static and is worked out from the current Screen size, so the resize below takes
    // effect without touching the camera.
    EXPECT_FLOAT_EQ(Camera::Aspect(), 1080.0f / 1920.0f);
    Screen::SetSize(800, 400);
    EXPECT_FLOAT_EQ(Camera::Aspect(), 2.0f);
}

TEST_F(CameraTest, RayThroughScreenCentreFollowsForwardFromTheNearPlane) {
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = MakeCamera(pose);
        const Transform& transform = camera.GetTransform();
        // Half of the default 1080 by 1920 screen. The z of 123 must have no influence on the ray.
        const Ray ray = camera.ScreenPointToRay({540, 960, 123});
        ExpectNear(ray.direction, transform.Forward(), 1e-5f);
        // The ray starts on the near plane, 0.3 by default, and not at the camera's position.
        ExpectNear(ray.origin, transform.GetPosition() + transform.Forward() * 0.3f, 1e-5f);
    }
}

TEST_F(CameraTest, WorldToScreenPointInvertsScreenPointToRay) {
    // The centre, two opposite corners and two points inside, all on the default screen size.
    const glm::vec2 screenPoints[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1700}, {900, 300}};
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = MakeCamera(pose);
        const Transform& transform = camera.GetTransform();
        for (glm::vec2 screen : screenPoints) {
            SCOPED_TRACE(testing::Message() << screen.x << ", " << screen.y);
            const Ray ray = camera.ScreenPointToRay({screen, 0});
            for (float along : {0.0f, 4.0f, 50.0f}) {
                const glm::vec3 world = ray.GetPoint(along);
                // Depth is measured along forward, not along the ray. In perspective the two
                // differ away from the screen centre, so the along value cannot be used as the
                // expected depth.
                const float depth = glm::dot(world - transform.GetPosition(), transform.Forward());
                ExpectNear(camera.WorldToScreenPoint(world), {screen, depth}, 2e-2f);
            }
        }
    }
}

TEST_F(CameraTest, WorldToScreenPointKnownPlaces) {
    // A square screen and a 90 degree view: x or y equal to depth lands on the screen's edge.
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 world;
        glm::vec3 screen;
    };
    // With this view the screen coordinate is 500 + 500 * offset / depth. For {0, 1, 2} that gives
    // y = 500 + 500 * 1 / 2 = 750. Turned right by 90 degrees, forward is +x and right is -z, so
    // {5, 0, -1} has depth 5 and offset 1, which gives x = 600.
    const Case cases[] = {
        {"right edge is +x", {0, 0, 0}, {0, 0, 0}, {1, 0, 1}, {1000, 500, 1}},
        {"y up is screen up", {0, 0, 0}, {0, 0, 0}, {0, 1, 2}, {500, 750, 2}},
        {"turned right, -z is to the right", {0, 0, 0}, {0, 90, 0}, {5, 0, -1}, {600, 500, 5}},
        {"looking down, +z is screen up", {0, 10, 0}, {90, 0, 0}, {0, 0, 1}, {500, 550, 10}},
        {"rolled, +x is screen down", {0, 0, 0}, {0, 0, 90}, {1, 0, 4}, {500, 375, 4}},
        {"behind the camera has negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -3}, {500, 500, -3}},
    };
    Screen::SetSize(1000, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // ResetAll puts the screen back to its portrait default, so the square size has to be set
        // again for each case.
        Screen::SetSize(1000, 1000);
        Camera& camera = MakeCamera({c.name, c.position, c.euler, false});
        camera.SetFieldOfView(90);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, APointIsInViewInsideTheScreenBetweenTheNearAndTheFarPlane) {
    // A square screen and a 90 degree view, as above.
    const struct {
        const char* name;
        glm::vec3 world;
        bool inView;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, true},           {"just inside the right edge", {9.9f, 0, 10}, true},
        {"past the right edge", {10.1f, 0, 10}, false}, {"below the bottom edge", {0, -10.1f, 10}, false},
        {"behind the camera", {0, 0, -10}, false},      {"nearer than the near plane", {0, 0, 0.2f}, false},
        {"on the far plane", {0, 0, 1000}, true},       {"beyond the far plane", {0, 0, 1001}, false},
    };
    // At depth 10 this view reaches 10 units to each side, so 9.9 is inside and 10.1 is outside.
    // The near and far planes are the defaults of 0.3 and 1000, and a point exactly on the far
    // plane still counts.
    Screen::SetSize(1000, 1000);
    Camera& camera = MakeCamera({"unturned", {0, 0, 0}, {0, 0, 0}, false});
    camera.SetFieldOfView(90);
    for (const auto& c : cases)
        EXPECT_EQ(camera.IsInView(c.world), c.inView) << c.name;
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
    Screen::SetSize(1000, 2000);
    Camera& camera = MakeCamera({"ortho", {0, 0, -10}, {0, 0, 0}, true});
    camera.SetOrthographicSize(5);
    // Size 5 makes the view 10 units high over 2000 pixels, or 200 pixels per unit, and so 5 units
    // wide. The point lies 2.5 right and 5 up, which is the top right corner, at depth 3 + 10 =
    // 13.
    ExpectNear(camera.WorldToScreenPoint({2.5f, 5, 3}), {1000, 2000, 13});
    // Much deeper, yet still exactly on the corner: depth does not shrink an orthographic image.
    ExpectNear(camera.WorldToScreenPoint({-2.5f, -5, 80}), {0, 0, 90});
    const Ray ray = camera.ScreenPointToRay({0, 2000, 0});
    // The top left corner of the view, moved forward from z = -10 by the near distance of 0.3.
    ExpectNear(ray.origin, {-2.5f, 5, -9.7f});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToOpenGlDepth) {
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        Camera& camera = MakeCamera(pose);
        camera.SetNearClipPlane(0.5f);
        camera.SetFarClipPlane(200.0f);
        // The matrix on the right applies first, so a world point goes through the view and then
        // the projection.
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        const Transform& transform = camera.GetTransform();
        auto ndc = [&](float depth) {
            const glm::vec4 clip =
                viewProjection * glm::vec4(transform.GetPosition() + transform.Forward() * depth, 1.0f);
            // The division by w turns clip space into normalised device coordinates. It matters
            // for the perspective poses; an orthographic projection leaves w at 1.
            return glm::vec3(clip) / clip.w;
        };
        // The near plane maps to -1, not to 0, as OpenGL's default depth range expects.
        ExpectNear(ndc(0.5f), {0, 0, -1});
        ExpectNear(ndc(200.0f), {0, 0, 1});
        // View space is left-handed: the camera's right and up stay +x and +y.
        const glm::mat4 view = camera.ViewMatrix();
        ExpectNear(glm::vec3(view * glm::vec4(transform.GetPosition() + transform.Right(), 1)), {1, 0, 0});
        ExpectNear(glm::vec3(view * glm::vec4(transform.GetPosition() + transform.Up(), 1)), {0, 1, 0});
    }
}

TEST_F(CameraTest, MainPrefersMarkedThenFirstActiveEnabled) {
    struct CameraSetup {
        bool main;
        bool active;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<CameraSetup> cameras;
        int expected; // index into cameras, -1 for none
    };
    // A camera is usable only if it is enabled and its object is active. Marked usable cameras
    // come first, then unmarked ones, and within each group the earlier wins: the third case has
    // two marked cameras and expects index 1, not 2.
    const Case cases[] = {
        {"none", {}, -1},
        {"first of unmarked", {{false, true, true}, {false, true, true}}, 0},
        {"marked wins over earlier", {{false, true, true}, {true, true, true}, {true, true, true}}, 1},
        {"disabled marked falls back", {{false, true, true}, {true, true, false}}, 0},
        {"inactive marked falls back", {{false, true, true}, {true, false, true}}, 0},
        {"unusable only", {{false, false, true}, {true, true, false}}, -1},
        {"skips unusable unmarked", {{false, true, false}, {false, true, true}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Filled in the same order as the setups, so the expected index picks the matching camera.
        std::vector<Camera*> cameras;
        for (const CameraSetup& setup : c.cameras) {
            GameObject& object = GameObject::Create("Camera");
            Camera& camera = object.AddComponent<Camera>();
            camera.SetMain(setup.main);
            camera.SetEnabled(setup.enabled);
            object.SetActive(setup.active);
            cameras.push_back(&camera);
        }
        EXPECT_EQ(Camera::Main(), c.expected < 0 ? nullptr : cameras[c.expected]);
    }
}

} // namespace
} // namespace Engine
