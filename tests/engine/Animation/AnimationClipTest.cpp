/*
 * Asks clips directly for their normalised time and poses them directly, without stepping a frame,
 * so the results depend on the clip alone. The wrap modes are checked from a table of playing
 * times, the constructor's refusals by the exceptions it throws, and the curve-built clips by the
 * scale and colour they leave on an object.
 */
#include "engine/Animation/AnimationClip.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "support/EngineTest.h"

#include <stdexcept>

namespace Engine {
namespace {

class AnimationClipTest : public EngineTest {};

// Clips made only to test time still need a pose function, since a null one is refused.
void DoNothing(float, GameObject&) {}

TEST_F(AnimationClipTest, WrapModesMapPlayingTimeToNormalisedTime) {
    struct Case {
        WrapMode wrapMode;
        float seconds, normalized;
        bool ended;
    };
    // A two-second clip.
    const Case cases[] = {
        {WrapMode::Once, 0.5f, 0.25f, false},     {WrapMode::Once, 2.0f, 1.0f, true},
        {WrapMode::Once, 3.0f, 1.0f, true},       {WrapMode::Loop, 0.5f, 0.25f, false},
        {WrapMode::Loop, 2.5f, 0.25f, false},     {WrapMode::PingPong, 1.5f, 0.75f, false},
        {WrapMode::PingPong, 2.5f, 0.75f, false}, {WrapMode::PingPong, 3.5f, 0.25f, false},
        {WrapMode::PingPong, 4.5f, 0.25f, false},
    };
    // At 2.5 s the clip has played 1.25 lengths: Loop keeps the fraction, 0.25, while PingPong is
    // on its way back at 2 - 1.25 = 0.75. At 4.5 s PingPong has played 2.25 lengths and runs
    // forward again, at 0.25.
    for (const Case& c : cases) {
        const AnimationClip clip("Clip", 2.0f, c.wrapMode, &DoNothing);
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.wrapMode) << " at " << c.seconds);
        EXPECT_FLOAT_EQ(clip.NormalizedTimeAt(c.seconds), c.normalized);
        EXPECT_EQ(clip.HasEndedAt(c.seconds), c.ended);
    }
}

TEST_F(AnimationClipTest, AZeroLengthClipIsAtItsEndAndBadClipsAreRefused) {
    const AnimationClip instant("Instant", 0.0f, WrapMode::Loop, &DoNothing);
    // A length of zero gives no ratio to take, so even a loop answers 1 rather than wrapping to 0.
    EXPECT_EQ(instant.NormalizedTimeAt(0.0f), 1.0f);
    EXPECT_THROW(AnimationClip("Backwards", -1.0f, WrapMode::Once, &DoNothing), std::invalid_argument);
    EXPECT_THROW(AnimationClip("Empty", 1.0f, WrapMode::Once, nullptr), std::invalid_argument);
}

TEST_F(AnimationClipTest, CurveClipsPoseScaleAndColourOverTheCurvesLength) {
    GameObject& object = GameObject::Create("Button");
    Image& image = object.AddComponent<Image>();
    const AnimationClip press =
        AnimationClip::ScaleCurve("Pressed", AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.9f));
    // The curve here is a weight between the two colours, not a colour value; its last key, 0.4,
    // sets the duration.
    const AnimationClip grey =
        AnimationClip::ColorCurve("Disabled", glm::vec4(1.0f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f),
                                  AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
    EXPECT_FLOAT_EQ(press.GetDuration(), 0.2f);
    EXPECT_FLOAT_EQ(grey.GetDuration(), 0.4f);

    // Sample takes normalised time: 0.5 is 0.1 s into the press, halfway from 1 to 0.9, and 0.2 s
    // into the grey, halfway from 1 to 0.5. Alpha is 1 at both ends and stays there.
    press.Sample(0.5f, object);
    grey.Sample(0.5f, object);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalScale().x, 0.95f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalScale().y, 0.95f);
    EXPECT_FLOAT_EQ(image.GetColor().x, 0.75f);
    EXPECT_FLOAT_EQ(image.GetColor().w, 1.0f);

    GameObject& plain = GameObject::Create("Plain");
    EXPECT_NO_THROW(grey.Sample(1.0f, plain)) << "an object without a graphic is left alone";
}

} // namespace
} // namespace Engine
