/*
 * Draws lines, particle bursts, text labels and trails with the real renderer and judges them by
 * the pixels they leave on the white clear colour. A test gives one object one effect component,
 * renders a frame, then samples pixels at offsets from CENTRE worked out with PIXELS_PER_UNIT.
 * Where time matters, the test steps the engine and looks at the centre pixel again.
 */
#include "engine/Render/EffectPass.h"

#include "RenderTest.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/TextMesh.h"
#include "engine/Render/TrailRenderer.h"

namespace Engine {
namespace {

// One world unit at the origin, seen from 10 units away.
constexpr int PIXELS_PER_UNIT = 83;

class EffectPassTest : public RenderTest {
protected:
    // White has full blue too, so low red and green are what tell a blue pixel from the
    // background.
    static bool IsBlue(glm::u8vec4 pixel) { return pixel.z > 200 && pixel.x < 60 && pixel.y < 60; }
};

TEST_F(EffectPassTest, ALineIsAStrokeOfItsWidthBetweenItsPoints) {
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPosition(0, {-2.0f, 0.0f, 0.0f});
    line.SetPosition(1, {2.0f, 0.0f, 0.0f});
    line.SetWidth(0.5f);
    line.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    const PixelImage image = Frame();
    EXPECT_TRUE(IsBlue(image.At(CENTRE.x, CENTRE.y)));
    // 83 pixels along and 10 off the axis is still inside the stroke, whose half width of 0.25
    // units is about 20 pixels.
    EXPECT_TRUE(IsBlue(image.At(CENTRE.x + PIXELS_PER_UNIT, CENTRE.y + PIXELS_PER_UNIT / 8)));
    EXPECT_TRUE(IsClear(image.At(CENTRE.x, CENTRE.y + PIXELS_PER_UNIT / 2)));
    // Three units is 249 pixels, past the line's end at 166 but still on the screen, whose edge is
    // 270 from the centre.
    EXPECT_TRUE(IsClear(image.At(CENTRE.x + 3 * PIXELS_PER_UNIT, CENTRE.y)));
}

TEST_F(EffectPassTest, RoundEndsReachHalfTheWidthPastThePointsAsADisc) {
    auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPosition(0, {-2.0f, 0.0f, 0.0f});
    line.SetPosition(1, {2.0f, 0.0f, 0.0f});
    line.SetWidth(1.0f);
    line.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    // 2.4 units out is past the end point at 2, but within the 2.5 that a disc of radius 0.5
    // reaches.
    const glm::ivec2 pastTheEnd{CENTRE.x + PIXELS_PER_UNIT * 24 / 10, CENTRE.y};
    // 0.4 beyond the end and 0.4 off the axis is 0.57 from the end point: outside the disc, though
    // a square cap would cover it.
    const glm::ivec2 pastTheCorner{CENTRE.x + PIXELS_PER_UNIT * 24 / 10, CENTRE.y + PIXELS_PER_UNIT * 4 / 10};
    EXPECT_TRUE(IsClear(Frame().At(pastTheEnd.x, pastTheEnd.y))) << "square ends stop at the points";
    line.SetRoundEnds(true);
    const PixelImage image = Frame();
    EXPECT_TRUE(IsBlue(image.At(pastTheEnd.x, pastTheEnd.y)));
    EXPECT_TRUE(IsBlue(image.At(CENTRE.x - PIXELS_PER_UNIT * 24 / 10, CENTRE.y)));
    EXPECT_TRUE(IsClear(image.At(pastTheCorner.x, pastTheCorner.y))) << "round, not square";
}

TEST_F(EffectPassTest, ParticlesShowInTheirStartColourUntilTheyDie) {
    auto& burst = GameObject::Create("Burst").AddComponent<ParticleSystem>();
    burst.Main().startColor = {0.0f, 0.0f, 1.0f, 1.0f};
    // Without speed or gravity the particles stay at the origin, so the centre pixel tells only
    // whether they are alive.
    burst.Main().startSpeed = 0.0f;
    burst.Main().gravity = 0.0f;
    burst.Main().startSize = 1.0f;
    burst.Play();
    EXPECT_TRUE(IsBlue(Frame().At(CENTRE.x, CENTRE.y)));
    StepFrames(60);
    EXPECT_TRUE(IsClear(Frame().At(CENTRE.x, CENTRE.y)));
}

TEST_F(EffectPassTest, ALabelDrawsItsTextAroundItsObject) {
    auto& label = GameObject::Create("Label").AddComponent<TextMesh>();
    label.SetText("88");
    label.SetCharacterSize(1.0f);
    label.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    const PixelImage image = Frame();
    const auto isInk = [](glm::u8vec4 pixel) { return Brightness(pixel) < 300; };
    const int near = Count(image, CENTRE - PIXELS_PER_UNIT, CENTRE + PIXELS_PER_UNIT, isInk);
    EXPECT_GT(near, 500);
    // The same count over the whole screen means no ink fell outside the box around the object.
    EXPECT_EQ(Count(image, {0, 0}, {WIDTH - 1, HEIGHT - 1}, isInk), near);
}

TEST_F(EffectPassTest, ATrailFollowsItsObjectAndFadesAfterItsTime) {
    auto& trail = GameObject::Create("Trail").AddComponent<TrailRenderer>();
    trail.SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    trail.SetWidth(0.5f);
    trail.SetTime(1.0f);
    for (int step = 0; step <= 10; ++step) {
        trail.GetTransform().SetPosition({-2.0f + 0.4f * static_cast<float>(step), 0.0f, 0.0f});
        StepFrames(1);
        Frame();
    }
    const glm::u8vec4 behind = Frame().At(CENTRE.x, CENTRE.y);
    // The object passed the centre at step 5 and has moved on to x = 2, so the trail here may be
    // partly faded: blue need only stand out from red, which on plain white it equals.
    EXPECT_GT(behind.z, behind.x + 40);
    StepFrames(90);
    EXPECT_TRUE(IsClear(Frame().At(CENTRE.x, CENTRE.y)));
}

} // namespace
} // namespace Engine
