#include "Scenes/PoseClip.h"

#include "engine/Core/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using Game::PoseClip;
using Game::PoseTrack;

class PoseClipTest : public EngineTest {
protected:
    Engine::GameObject& root = Engine::GameObject::Create("Root");
    Engine::GameObject& arm = Engine::GameObject::Create("Arm", &root.GetTransform());
    Engine::GameObject& hand = Engine::GameObject::Create("Hand", &arm.GetTransform());
};

TEST_F(PoseClipTest, TracksPoseTheirTargetsByPathAndLeaveWhatTheyHaveNoKeysForAlone) {
    hand.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    const Engine::AnimationClip clip =
        PoseClip::Make("Wave", 1.0f, Engine::WrapMode::Once,
                       {{.scale = PoseClip::Curve({{0.0f, 1.0f}, {1.0f, 3.0f}})},
                        {.target = "Arm/Hand", .turn = PoseClip::Curve({{0.0f, 0.0f}, {1.0f, 90.0f}})},
                        {.target = "Arm/Missing", .scale = PoseClip::Curve({{0.0f, 0.0f}})},
                        {.target = "Arm",
                         .offset = {PoseClip::Curve({{0.0f, 0.0f}, {1.0f, 2.0f}}), {}, {}},
                         .restPosition = {0.0f, 5.0f, 0.0f}}});
    clip.Sample(1.0f, root);
    EXPECT_EQ(root.GetTransform().GetLocalScale(), glm::vec3(3.0f));
    EXPECT_NEAR(glm::degrees(glm::angle(hand.GetTransform().GetLocalRotation())), 90.0f, 1e-3f);
    EXPECT_EQ(hand.GetTransform().GetLocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "no offset keys";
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
    EXPECT_NE(armScale, hand.GetTransform().GetLocalScale().x);
    clip.Sample(0.0f, arm);
    EXPECT_EQ(arm.GetTransform().GetLocalScale().x, armScale);
}
