#include "engine/Animation/Animator.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

// Quarter-second frames land on the quarters of one-second states.
constexpr float QUARTER = 0.25f;

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // Each state writes its normalised time into x or y of the scale, so the pose names its state.
        animator.AddState(State("Idle", 0, WrapMode::Loop));
        animator.AddState(State("Open", 1, WrapMode::Once));
    }

    static AnimationClip State(std::string name, int axis, WrapMode wrapMode) {
        return {std::move(name), 1.0f, wrapMode, [axis](float t, GameObject& object) {
                    glm::vec3 scale(0.0f);
                    scale[axis] = t;
                    object.GetTransform().SetLocalScale(scale);
                }};
    }
    glm::vec3 Pose() const { return animator.GetTransform().GetLocalScale(); }

    Animator& animator = GameObject::Create("Animated").AddComponent<Animator>();
};

TEST_F(AnimatorTest, CrossFadeStartsAtTheOffsetKeepsTheBlendAndAdvancesInGameTime) {
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    animator.CrossFade("Open", 0.3f, 0, 0.1f);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_FLOAT_EQ(animator.GetTransitionDuration(), 0.3f);
    EXPECT_FLOAT_EQ(Pose().y, 0.1f) << "posed at once at the offset";

    StepFrames(2, QUARTER);
    EXPECT_FLOAT_EQ(animator.GetNormalisedTime(), 0.6f);
    StepFrames(4, QUARTER);
    EXPECT_FLOAT_EQ(Pose().y, 1.0f) << "a once state holds its end";

    animator.Play("Idle");
    EXPECT_FLOAT_EQ(animator.GetTransitionDuration(), 0.0f);
    StepFrames(5, QUARTER);
    EXPECT_FLOAT_EQ(Pose().x, 0.25f) << "a loop starts over";
}

TEST_F(AnimatorTest, EveryStartIsCountedEvenOfTheStateAlreadyPlaying) {
    animator.Play("Idle");
    animator.Play("Idle");
    animator.CrossFade("Open", 0.5f);
    EXPECT_EQ(animator.GetPlayCount(), 3);
}

TEST_F(AnimatorTest, UnknownStatesAndOtherLayersAreRefusedWithoutAChange) {
    animator.Play("Idle");
    EXPECT_THROW(animator.Play("Missing"), std::invalid_argument);
    EXPECT_THROW(animator.CrossFade("Open", 0.0f, 1), std::invalid_argument);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.GetPlayCount(), 1);
}

TEST_F(AnimatorTest, AStateAddedAgainUnderItsNameReplacesItAndThePlayingStateTakesTheNewPose) {
    animator.Play("Idle");
    animator.AddState(State("Idle", 2, WrapMode::Loop));
    StepFrames(1, QUARTER);
    EXPECT_EQ(Pose(), glm::vec3(0.0f, 0.0f, 0.25f));
    EXPECT_TRUE(animator.HasState("Idle"));
    EXPECT_FALSE(animator.HasState("Missing"));
}

} // namespace
} // namespace Engine
