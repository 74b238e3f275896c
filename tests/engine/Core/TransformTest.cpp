/*
 * Checks the maths of transforms: Euler conversion, angle wrapping, poses composed through
 * parents, and points taken into local space. Expected results are either small cases worked by
 * hand or the output of plain GLM matrix operations on the same transforms. BuildChain turns a
 * table of levels into a real parent chain, and the tests compare its leaf with GeneralInverse.
 * Tolerances are used where rounding may differ, exact comparison where it must not.
 */
#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>
#include <vector>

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
    // Where axis must point after the rotation: 90 degrees about Y, for instance, takes forward
    // (0, 0, 1) to (1, 0, 0).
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
    // The tiny negative is the subtle case: adding 360 to -1e-9 rounds to exactly 360 in float,
    // which must become 0 as well. 725 loses two full turns and gives 5.
    const std::pair<float, float> cases[] = {{-0.0f, 0.0f},   {0.0f, 0.0f},    {360.0f, 0.0f},
                                             {-360.0f, 0.0f}, {-1e-9f, 0.0f},  {-90.0f, 270.0f},
                                             {725.0f, 5.0f},  {359.5f, 359.5f}};
    for (const auto& [degrees, wrapped] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(Transform::WrapDegrees(degrees), wrapped);
        // Needed beside the equality check, because -0.0 == 0.0 holds and would let a negative
        // zero pass.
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

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about Y to (2, 0, 0), then
    // moved by (10, 0, 0).
    ExpectNear(child.GetTransform().GetPosition(), {12, 0, 0});
    ExpectNear(child.GetTransform().GetLossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().GetEulerAngles(), {0, 90, 0}, 1e-2f);

    child.GetTransform().SetPosition({10, 4, 0});
    // Setting a world position undoes the same steps: the offset (0, 4, 0) is unchanged by a turn
    // about Y, and the scale halves it.
    ExpectNear(child.GetTransform().GetLocalPosition(), {0, 2, 0});
}

namespace {

struct Level {
    glm::vec3 position;
    glm::vec3 degrees;
    glm::vec3 scale;
};

struct ChainCase {
    const char* name;
    std::vector<Level> levels; // root first
};

// Chains whose inverse the level-by-level form must match: rotations mixed with uneven and mirrored scales
// (which skew a child's space), deep and shallow.
const ChainCase INVERTIBLE_CHAINS[] = {
    {"one level", {{{3, -2, 1}, {10, 20, 30}, {1, 1, 1}}}},
    {"uneven scale under a rotation",
     {{{1, 2, 3}, {0, 45, 0}, {2, 0.5f, 1}}, {{-4, 0, 2}, {30, 0, 60}, {1, 3, 0.25f}}}},
    {"mirrored", {{{0, 5, 0}, {90, 0, 0}, {-1, 1, 1}}, {{2, 2, 2}, {0, 0, 135}, {1, -2, 1}}}},
    {"deep",
     {{{10, 0, 0}, {0, 90, 0}, {2, 2, 2}},
      {{0, 1, 0}, {15, 25, 35}, {0.5f, 1.5f, 1}},
      {{-3, 0, 7}, {270, 10, 0}, {1, 1, 4}},
      {{0.1f, 0.2f, 0.3f}, {5, 5, 5}, {0.01f, 100, 1}}}},
};

const glm::vec3 WORLD_POINTS[] = {{0, 0, 0}, {1, -7, 3}, {250, 80, -1000}, {-0.5f, 0.25f, 0.125f}};

// Returns the last transform, the leaf. The list must hold at least one level, or the null parent
// would be dereferenced at the end.
Transform& BuildChain(const std::vector<Level>& levels) {
    Transform* parent = nullptr;
    for (const Level& level : levels) {
        Transform& t = GameObject::Create("level", parent).GetTransform();
        t.SetLocalPosition(level.position);
        t.SetLocalEulerAngles(level.degrees);
        t.SetLocalScale(level.scale);
        parent = &t;
    }
    return *parent;
}

// The reference answer: the whole local-to-world matrix is inverted at once. A w of 1 makes the
// translation count.
glm::vec3 GeneralInverse(const Transform& t, glm::vec3 world) {
    return glm::vec3(glm::inverse(t.GetLocalToWorldMatrix()) * glm::vec4(world, 1.0f));
}

} // namespace

TEST_F(TransformTest, APointIntoLocalSpaceMatchesTheGeneralInverse) {
    for (const ChainCase& c : INVERTIBLE_CHAINS) {
        const Transform& leaf = BuildChain(c.levels);
        for (const glm::vec3 world : WORLD_POINTS) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " at " << world.x << "," << world.y << "," << world.z);
            const glm::vec3 local = leaf.InverseTransformPoint(world);
            const glm::vec3 expected = GeneralInverse(leaf, world);
            // The tolerance grows with the result, since float error does: a vector of length 999
            // is allowed 0.1 per axis. Scales as small as 0.01 can make local coordinates large.
            ExpectNear(local, expected, 1e-4f * (1.0f + glm::length(expected)));
            // Going back to world space checks the result without relying on the matrix inverse.
            ExpectNear(leaf.TransformPoint(local), world, 1e-4f * (1.0f + glm::length(world)));
        }
    }
}

TEST_F(TransformTest, AZeroScaleUpTheChainGivesWhatTheGeneralInverseGives) {
    // A zero on one axis or on all of them makes the matrix singular, so the general inverse
    // yields infinities or NaN, and the level-by-level form has to yield the same ones.
    for (const glm::vec3 zeroed : {glm::vec3(0, 1, 1), glm::vec3(0.0f)}) {
        Transform& root = BuildChain({{{1, 2, 3}, {0, 30, 0}, zeroed}});
        const Transform& leaf = GameObject::Create("leaf", &root).GetTransform();
        const glm::vec3 local = leaf.InverseTransformPoint({4, 5, 6});
        const glm::vec3 expected = GeneralInverse(leaf, {4, 5, 6});
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(axis);
            // NaN never equals itself, so whether both are NaN is compared first. The rest use
            // exact equality, which also matches equal infinities, where a difference would be
            // NaN.
            EXPECT_EQ(std::isnan(local[axis]), std::isnan(expected[axis]));
            if (!std::isnan(expected[axis])) {
                EXPECT_EQ(local[axis], expected[axis]);
            }
        }
    }
}

TEST_F(TransformTest, TheLocalMatrixIsTranslationTimesRotationTimesScale) {
    for (const ChainCase& c : INVERTIBLE_CHAINS)
        for (const Level& level : c.levels) {
            SCOPED_TRACE(c.name);
            Transform& t = BuildChain({level});
            // The rotation is read back from the transform, so the Euler conversion cannot add a
            // difference of its own and the matrices can be compared exactly.
            const glm::mat4 product = glm::translate(glm::mat4(1.0f), level.position) *
                                      glm::mat4_cast(t.GetLocalRotation()) *
                                      glm::scale(glm::mat4(1.0f), level.scale);
            EXPECT_EQ(t.GetLocalMatrix(), product);
        }
}
