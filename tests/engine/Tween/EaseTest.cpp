/*
 * Checks ApplyEase at its ends, at points worked out by hand and by symmetry between related
 * eases. The ends are compared exactly, while values in between get a small tolerance for float
 * rounding. The tables are written out by hand, so a new ease is covered only once it has been
 * added to them.
 */
#include "engine/Tween/Ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr Ease ALL[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,
                        Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,    Ease::InOutSine,
                        Ease::OutBack,  Ease::InBack,     Ease::InOutBack, Ease::OutElastic, Ease::OutBounce};

// Exact comparison is meant: forms built on sines or powers can miss 0 or 1 by a rounding error in
// float. Times outside the range must give the end values even for eases that overshoot in
// between.
TEST(EaseTest, EveryEaseStartsAtZeroEndsExactlyAtOneAndClamps) {
    for (Ease ease : ALL) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, ValuesInBetween) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked by hand from each closed form.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutBack, 0.8f, 1.0464506f},    {Ease::InBack, 0.2f, -0.0464506f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InOutBack, 0.1f, -0.0375186f},
        {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.9845313f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

// An In ease is its Out ease turned by half a circle: InQuad(0.25) = 0.0625 and 1 - OutQuad(0.75)
// = 1 - 0.9375 = 0.0625. An In-Out ease has to be its own mirror image in the same way.
TEST(EaseTest, InOutEasesAreSymmetricAndInMirrorsOut) {
    const std::pair<Ease, Ease> mirrored[] = {{Ease::InQuad, Ease::OutQuad},
                                              {Ease::InCubic, Ease::OutCubic},
                                              {Ease::InSine, Ease::OutSine},
                                              {Ease::InBack, Ease::OutBack}};
    const Ease symmetric[] = {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack};
    // Runs from 0.05 to 0.95 in steps of 0.1, which avoids both ends and the midpoint where two
    // halves meet.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
        for (auto [in, out] : mirrored)
            EXPECT_NEAR(ApplyEase(in, t), 1.0f - ApplyEase(out, 1.0f - t), 1e-5f) << static_cast<int>(in);
        for (Ease ease : symmetric)
            EXPECT_NEAR(ApplyEase(ease, t), 1.0f - ApplyEase(ease, 1.0f - t), 1e-5f)
                << static_cast<int>(ease);
    }
}

} // namespace
} // namespace Engine
