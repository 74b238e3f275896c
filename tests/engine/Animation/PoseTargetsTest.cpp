/*
 * Checks that an animator's named targets keep up with the object tree. The fixture starts a
 * looping state that scales "Arm/Hand", a parameter then changes the tree, and the next frame's
 * pose is compared with a fresh lookup of the path. Scales are set back to 1 between the change
 * and that frame, so only a new write can bring the posed value back. A separate test starts with
 * a target that does not exist yet.
 */
#include "engine/Animation/PoseTargets.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "support/EngineTest.h"

#include <functional>

namespace Engine {
namespace {

struct TreeChange {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(GameObject& arm, GameObject& hand)> apply;
};

// An animator poses "Arm/Hand" every frame through targets found once; after each change to the tree the
// pose must land where a fresh lookup of the path does, and nowhere else.
class PoseTargetsTest : public EngineTest, public testing::WithParamInterface<TreeChange> {
protected:
    // Differs from the default scale of 1 and from the value the test resets to, so a pose is told
    // from no pose.
    static constexpr float POSED = 2.0f;

    PoseTargetsTest() {
        animator.AddState({"Grow",
                           1.0f,
                           WrapMode::Loop,
                           {"Arm/Hand"},
                           [](float, GameObject&, std::span<Transform* const> targets) {
                               // The entry is null while the path names nothing, as after a
                               // rename.
                               if (targets[0])
                                   targets[0]->SetLocalScale(POSED);
                           }});
        animator.Play("Grow");
        StepFrames(1);
    }

    // Walks the tree by hand on each call and so does not depend on the targets under test.
    Transform* FoundNow() const {
        Transform* arm = root.GetTransform().Find("Arm");
        return arm ? arm->Find("Hand") : nullptr;
    }

    // The order of these members matters: each parent must exist before its child is created under
    // it.
    GameObject& root = GameObject::Create("Root");
    GameObject& arm = GameObject::Create("Arm", &root.GetTransform());
    GameObject& hand = GameObject::Create("Hand", &arm.GetTransform());
    Animator& animator = root.AddComponent<Animator>();
};

TEST_P(PoseTargetsTest, ThePoseFollowsTheTreeAsItChanges) {
    ASSERT_EQ(hand.GetTransform().GetLocalScale(), glm::vec3(POSED));
    // The change may destroy the hand, so it is reached through a Ref that is checked before each
    // use; the plain reference could dangle.
    const Ref<GameObject> oldHand = hand;
    GetParam().apply(arm, hand);
    if (GameObject* old = oldHand.Get())
        old->GetTransform().SetLocalScale(1.0f);
    // The path may now name another object than the old hand, so both are reset. It is null when
    // nothing has the name any more.
    Transform* expected = FoundNow();
    if (expected)
        expected->SetLocalScale(1.0f);

    StepFrames(1);
    if (expected) {
        EXPECT_EQ(expected->GetLocalScale(), glm::vec3(POSED)) << "what the path names now is posed";
    }
    // Skipped when the old hand is gone or is still what the path names; otherwise it must keep
    // the 1 it was reset to.
    if (GameObject* old = oldHand.Get(); old && &old->GetTransform() != FoundNow()) {
        EXPECT_EQ(old->GetTransform().GetLocalScale(), glm::vec3(1.0f)) << "what it named before is not";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PoseTargetsTest,
    testing::Values(TreeChange{"Destroyed", [](GameObject&, GameObject& hand) { DestroyImmediate(hand); }},
                    TreeChange{"DestroyedAtTheEndOfAFrame",
                               [](GameObject&, GameObject& hand) {
                                   Destroy(hand);
                                   // Destroy takes effect at the end of a frame, so one is run
                                   // here, before the test looks the path up again.
                                   Step(1.0f / 60.0f);
                               }},
                    TreeChange{"ReplacedByANewChildOfItsName",
                               [](GameObject& arm, GameObject& hand) {
                                   DestroyImmediate(hand);
                                   GameObject::Create("Hand", &arm.GetTransform());
                               }},
                    TreeChange{"Renamed", [](GameObject&, GameObject& hand) { hand.SetName("Palm"); }},
                    TreeChange{"RenamedBack",
                               [](GameObject& arm, GameObject& hand) {
                                   hand.SetName("Palm");
                                   // Lets the animator pose once while the path names nothing,
                                   // before two children end up sharing the name. Which of them is
                                   // meant is left to Find.
                                   Step(1.0f / 60.0f);
                                   GameObject::Create("Hand", &arm.GetTransform());
                                   hand.SetName("Hand");
                               }},
                    TreeChange{"MovedAway",
                               [](GameObject&, GameObject& hand) { hand.GetTransform().SetParent(nullptr); }},
                    TreeChange{"ItsParentReplaced",
                               [](GameObject& arm, GameObject&) {
                                   // Taken before the arm is destroyed, as it cannot be asked for
                                   // its parent afterwards.
                                   Transform& root = *arm.GetTransform().GetParent();
                                   DestroyImmediate(arm);
                                   GameObject& newArm = GameObject::Create("Arm", &root);
                                   GameObject::Create("Hand", &newArm.GetTransform());
                               }}),
    [](const testing::TestParamInfo<TreeChange>& info) { return std::string(info.param.name); });

class PoseTargetsMissingTest : public EngineTest {};

TEST_F(PoseTargetsMissingTest, ATargetMissingAtFirstIsPosedOnceItAppears) {
    GameObject& root = GameObject::Create("Root");
    Animator& animator = root.AddComponent<Animator>();
    animator.AddState(
        {"Grow", 1.0f, WrapMode::Loop, {"Late"}, [](float, GameObject&, std::span<Transform* const> targets) {
             if (targets[0])
                 targets[0]->SetLocalScale(3.0f);
         }});
    animator.Play("Grow");
    // This frame runs with a null target; a miss that was remembered for good would leave the late
    // child at scale 1.
    StepFrames(1);
    GameObject& late = GameObject::Create("Late", &root.GetTransform());
    StepFrames(1);
    EXPECT_EQ(late.GetTransform().GetLocalScale(), glm::vec3(3.0f));
}

} // namespace
} // namespace Engine
