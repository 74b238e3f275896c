#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <cmath>
#include <utility>

using namespace Engine;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 axis;
    glm::vec3 rotated;
};

} // namespace

class TransformTest : public EngineTest {};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // Y last: forward already points down
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},  // Z first: up goes left, then Y turns left to forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
        ExpectNear(Transform::EulerToQuat(c.degrees) * c.axis, c.rotated);
    }
}

TEST_F(TransformTest, EulerAnglesRoundTripIntoZeroTo360) {
    const glm::vec3 cases[] = {{30, 200, 10}, {350, 10, 20}, {0, 0, 0}, {45, 315, 270}};
    for (const auto& degrees : cases)
        ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(degrees)), degrees, 1e-2f);
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({-10, -90, 0})), {350, 270, 0}, 1e-2f);
}

// A zero is always a plain 0, so a saved rotation never reads -0.0: the identity's angles come out of asin
// and atan2 as -0.
TEST_F(TransformTest, WrapsDegreesIntoZeroTo360WithAPlainZero) {
    const std::pair<float, float> cases[] = {{-0.0f, 0.0f},   {0.0f, 0.0f},    {360.0f, 0.0f},
                                             {-360.0f, 0.0f}, {-1e-9f, 0.0f},  {-90.0f, 270.0f},
                                             {725.0f, 5.0f},  {359.5f, 359.5f}};
    for (const auto& [degrees, wrapped] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(Transform::WrapDegrees(degrees), wrapped);
        EXPECT_FALSE(std::signbit(Transform::WrapDegrees(degrees)));
    }
    const glm::vec3 identity = Transform::QuatToEuler(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(std::signbit(identity.x) || std::signbit(identity.y) || std::signbit(identity.z));
}

TEST_F(TransformTest, WorldPoseComposesParents) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().GetEulerAngles(), {0, 90, 0}, 1e-2f);

    child.GetTransform().SetPosition({10, 4, 0});
    ExpectNear(child.GetTransform().GetLocalPosition(), {0, 2, 0});
}
