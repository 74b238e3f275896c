/*
 * Builds pose clips from tracks, samples them on a small chain of objects and reads the resulting
 * local transforms. A track finds its target by a path from the object being sampled and drives
 * only the parts it has keys for. The tests also cover loops that give each object its own phase,
 * and turns compared with the library's rotation.
 */
#include "Scenes/PoseClip.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using Game::PoseClip;
using Game::PoseTrack;

class PoseClipTest : public EngineTest {
protected:
    // Members are initialised in the order declared, so each parent exists before its child asks
    // for its transform.
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& arm = Engine::GameObject::Create("Arm", &root.GetTransform());
    Engine::GameObject& hand = Engine::GameObject::Create("Hand", &arm.GetTransform());
};

TEST_F(PoseClipTest, TracksPoseTheirTargetsByPathAndLeaveWhatTheyHaveNoKeysForAlone) {
    // A position other than the default shows later that a track with only turn keys does not
    // reset it.
    hand.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // The first track names no target and so poses the sampled object itself; the other paths
    // start from that object's children.
    const Engine::AnimationClip clip =
        PoseClip::Make("Wave", 1.0f, Engine::WrapMode::Once,
                       {{.scale = PoseClip::Curve({{0.0f, 1.0f}, {1.0f, 3.0f}})},
                        {.target = "Arm/Hand", .turn = PoseClip::Curve({{0.0f, 0.0f}, {1.0f, 90.0f}})},
                        {.target = "Arm/Missing", .scale = PoseClip::Curve({{0.0f, 0.0f}})},
                        {.target = "Arm",
                         .offset = {PoseClip::Curve({{0.0f, 0.0f}, {1.0f, 2.0f}}), {}, {}},
                         .restPosition = {0.0f, 5.0f, 0.0f}}});
    // Time 1 is the last key of the two-key curves, so the expected values are those keys: scale
    // 3, a turn of 90 degrees and an offset of 2.
    clip.Sample(1.0f, root);
    EXPECT_EQ(root.GetTransform().GetLocalScale(), glm::vec3(3.0f));
    EXPECT_NEAR(glm::degrees(glm::angle(hand.GetTransform().GetLocalRotation())), 90.0f, 1e-3f);
    EXPECT_EQ(hand.GetTransform().GetLocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "no offset keys";
    // The offset adds to the rest position: x is 0 + 2, while the empty y and z curves leave 5 and
    // 0.
    EXPECT_EQ(arm.GetTransform().GetLocalPosition(), glm::vec3(2.0f, 5.0f, 0.0f)) << "offset from rest";
    EXPECT_EQ(arm.GetTransform().GetLocalScale(), glm::vec3(1.0f)) << "a missing child is skipped";
}

TEST_F(PoseClipTest, ADephasedLoopRunsEachObjectAtAPhaseOfItsOwnThatHolds) {
    const Engine::AnimationClip clip =
        PoseClip::Make("Sway", 1.0f, Engine::WrapMode::Loop,
                       {{.scale = PoseClip::Curve({{0.0f, 0.0f}, {1.0f, 1.0f}})}}, true);
    clip.Sample(0.0f, arm);
    clip.Sample(0.0f, hand);
    const float armScale = arm.GetTransform().GetLocalScale().x;
    // With a shared phase both objects would read the first key, a scale of 0, at time 0.
    EXPECT_NE(armScale, hand.GetTransform().GetLocalScale().x);
    // Sampling the arm again after the hand shows that its phase is neither drawn anew nor moved
    // by another object.
    clip.Sample(0.0f, arm);
    EXPECT_EQ(arm.GetTransform().GetLocalScale().x, armScale);
}

// Small turns take a cheaper way to their rotation than large ones: both must land where the library's own
// angle-axis rotation does, on either side of the switch and about any axis.
TEST_F(PoseClipTest, ATurnOfAnySizeIsTheRotationByItsAngleAboutItsAxis) {
    const float turns[] = {0.0f,   0.01f,   -0.5f, 3.0f,  -6.0f,   11.0f, 11.45f,
                           11.46f, -11.47f, 12.0f, 24.0f, -120.0f, 300.0f};
    // The second axis is not of unit length, so the clip has to normalise it as the expected value
    // does.
    const glm::vec3 axes[] = {{0.0f, 0.0f, 1.0f}, {1.0f, -2.0f, 0.5f}};
    for (const glm::vec3 axis : axes)
        for (const float degrees : turns) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees");
            // A single key holds its value throughout, so the sampling time does not matter.
            const Engine::AnimationClip clip =
                PoseClip::Make("Turn", 1.0f, Engine::WrapMode::Once,
                               {{.turn = PoseClip::Curve({{0.0f, degrees}}), .turnAxis = axis}});
            clip.Sample(0.5f, root);
            const glm::quat posed = root.GetTransform().GetLocalRotation();
            const glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
            // Compares the quaternions number by number, which is stricter than comparing
            // rotations: the negated quaternion turns things the same way but would fail here.
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(posed[i], expected[i], 2e-7f) << i;
        }
}
