/*
 * Plays clips on an Animation component and reads the object's scale after a known number of
 * frames. The fixture adds two one-second clips, each writing to its own axis, so a pose shows
 * both which clip is playing and how far it has got. The tests cover starting, holding, looping,
 * replacing and stopping, and the names clips are looked up by.
 */
#include "engine/Animation/Animation.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

// Quarter-second frames land on the quarters of one-second clips.
constexpr float QUARTER = 0.25f;

class AnimationTest : public EngineTest {
protected:
    AnimationTest() {
        // Each clip writes its normalised time into x, y or z of the scale, so the last pose names its clip.
        animation.AddClip(Clip(0, WrapMode::Once), "Grow");
        animation.AddClip(Clip(1, WrapMode::Loop), "Spin");
    }

    // The whole scale is written, with zero on the other two axes, so a pose wipes what an earlier
    // clip left there. The axis is captured by value because the function runs long after this
    // call returns.
    static AnimationClip Clip(int axis, WrapMode wrapMode) {
        return {"Clip", 1.0f, wrapMode, [axis](float t, GameObject& object) {
                    glm::vec3 scale(0.0f);
                    scale[axis] = t;
                    object.GetTransform().SetLocalScale(scale);
                }};
    }
    glm::vec3 Pose() const { return animation.GetTransform().GetLocalScale(); }

    // Initialised before the constructor's body, which already adds clips to it.
    Animation& animation = GameObject::Create("Animated").AddComponent<Animation>();
};

TEST_F(AnimationTest, PlayPosesTheStartAndAdvancesFromTheNextFrameInGameTime) {
    // Game time has moved on before Play, so the 0.5 expected below counts only the two frames
    // after it.
    StepFrames(1, QUARTER);
    animation.Play("Grow");
    EXPECT_TRUE(animation.IsPlaying("Grow"));
    // Play itself writes the start pose: no frame has run since, yet the scale has left its
    // default of 1.
    EXPECT_EQ(Pose(), glm::vec3(0.0f));

    StepFrames(2, QUARTER);
    EXPECT_FLOAT_EQ(Pose().x, 0.5f);
    Time::SetTimeScale(0.5f);
    StepFrames(1, QUARTER);
    // The frame adds 0.25 * 0.5 = 0.125 to the 0.5 reached before.
    EXPECT_FLOAT_EQ(Pose().x, 0.625f) << "half speed in half time";
}

TEST_F(AnimationTest, AOnceClipHoldsItsEndAndStopsWhileALoopGoesOn) {
    animation.Play("Grow");
    // Five frames are 1.25 s, past the clip's end, so time is held at 1 here and wraps to 0.25 for
    // the loop below.
    StepFrames(5, QUARTER);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(Pose().x, 1.0f);

    animation.Play("Spin");
    StepFrames(5, QUARTER);
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(Pose().y, 0.25f);
}

TEST_F(AnimationTest, PlayReplacesTheClipPlayingAndStopKeepsThePose) {
    animation.Play("Spin");
    StepFrames(2, QUARTER);
    animation.Play("Grow");
    EXPECT_FALSE(animation.IsPlaying("Spin"));
    StepFrames(1, QUARTER);
    EXPECT_EQ(Pose(), glm::vec3(0.25f, 0.0f, 0.0f)) << "only the new clip poses, from its start";

    animation.Stop();
    StepFrames(2, QUARTER);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(Pose(), glm::vec3(0.25f, 0.0f, 0.0f));
}

TEST_F(AnimationTest, ClipsAreFoundByTheNameTheyWereAddedUnder) {
    EXPECT_EQ(animation.GetClip("Clip"), nullptr) << "the clip's own name is not the key";
    // A refused name must not leave anything playing, as the next check shows.
    EXPECT_THROW(animation.Play("Missing"), std::invalid_argument);
    EXPECT_FALSE(animation.IsPlaying());

    animation.AddClip(Clip(2, WrapMode::Once), "Grow");
    animation.Play("Grow");
    StepFrames(2, QUARTER);
    EXPECT_EQ(Pose(), glm::vec3(0.0f, 0.0f, 0.5f)) << "a second clip under a name replaces the first";
}

} // namespace
} // namespace Engine
