/*
 * Checks AnimationCurve against values worked out by hand: evaluation between and outside its
 * keys, its duration, the order of its keys and how it is read from JSON. Keys are given as time,
 * value, incoming tangent and outgoing tangent, and a segment uses the outgoing tangent of its
 * left key and the incoming one of its right key. The same two-key curve is built in code and from
 * JSON, so both ways are held to the same middle value of 1.25.
 */
#include "engine/Tween/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {

TEST(AnimationCurveTest, EvaluatesCubicHermiteClampedOutsideTheKeys) {
    // Hermite by hand: s = (t - t0) / dt, v = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1.
    const AnimationCurve tangents({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
    // Left-out tangents are zero, so each segment eases between flat ends. At time 1.5, s is 0.25
    // and h01 is 0.15625, which gives 2 - 4 * 0.15625 = 1.375.
    const AnimationCurve threeKeys({{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, -2.0f}});
    // A straight line needs its slope, here 10 / 2 = 5, as the tangent at both ends. With flat
    // ends the quarter point would be 11.5625 instead of 12.5.
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 2.0f, 7.0f);
    const AnimationCurve single({{1.0f, 4.0f, 3.0f, 3.0f}});
    const AnimationCurve empty;
    struct Case {
        const char* name;
        // A reference, so the curves have to outlive the table, which they do as locals declared
        // before it.
        const AnimationCurve& curve;
        float time, expected;
    };
    // The first case in full: s = 0.5 / 2 = 0.25, h10 = 0.140625, h01 = 0.15625 and h11 =
    // -0.046875, so v = 0.140625 * 2 * 2 + 0.15625 + 0.046875 * 2 = 0.8125. NaN compares false
    // with every number, so it passes no ordinary range check and needs a case to itself.
    const Case cases[] = {
        {"tangents, quarter", tangents, 0.5f, 0.8125f},
        {"tangents, middle", tangents, 1.0f, 1.25f},
        {"tangents, first key", tangents, 0.0f, 0.0f},
        {"tangents, last key", tangents, 2.0f, 1.0f},
        {"tangents, before", tangents, -1.0f, 0.0f},
        {"tangents, after", tangents, 5.0f, 1.0f},
        {"three keys, first segment", threeKeys, 0.25f, 0.3125f},
        {"three keys, middle key", threeKeys, 1.0f, 2.0f},
        {"three keys, second segment quarter", threeKeys, 1.5f, 1.375f},
        {"three keys, second segment middle", threeKeys, 2.0f, 0.0f},
        {"linear, middle", linear, 2.0f, 15.0f},
        {"linear, quarter", linear, 1.5f, 12.5f},
        {"linear, before its first key", linear, 0.0f, 10.0f},
        {"linear, after", linear, 4.0f, 20.0f},
        {"ease in-out, quarter", smooth, 0.25f, 0.15625f},
        {"ease in-out, middle", smooth, 0.5f, 0.5f},
        {"constant", constant, 1.3f, 7.0f},
        {"one key, before", single, 0.0f, 4.0f},
        {"one key, after", single, 9.0f, 4.0f},
        {"no keys", empty, 1.0f, 0.0f},
        {"NaN reads the first key", tangents, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// The duration is counted from time zero and not from the first key: keys at 1 and 3 give 3, not
// 2.
TEST(AnimationCurveTest, DurationIsTheLastKeyTime) {
    EXPECT_EQ(AnimationCurve().Duration(), 0.0f);
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f).Duration(), 3.0f);
    EXPECT_EQ(AnimationCurve({{0.5f, 1.0f}}).Duration(), 0.5f);
}

// AddKey returns the index at which the key landed. Later inserts can move it: the key at time 2
// is put at 0 and ends up at 3.
TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0u);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0u);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1u);
    EXPECT_EQ(curve.AddKey(1.0f, 11.0f), 2u); // after the key already at that time
    const std::vector<Keyframe> expected = {{0.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 11.0f}, {2.0f, 20.0f}};
    EXPECT_EQ(curve.Keys(), expected);
    EXPECT_EQ(curve.Duration(), 2.0f);
    // Unsorted keys given at construction are sorted too.
    EXPECT_EQ(AnimationCurve({{2.0f, 20.0f}, {0.0f, 0.0f}}).Keys(),
              (std::vector<Keyframe>{{0.0f, 0.0f}, {2.0f, 20.0f}}));
}

// The keys come in the wrong order and each lacks one tangent, so sorting and the default of zero
// are both needed to get the expected list.
TEST(AnimationCurveTest, FromJsonReadsKeysWithOptionalTangents) {
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 2, "value": 1, "inTangent": -1},
        {"time": 0, "value": 0, "outTangent": 2}
    ]})");
    const AnimationCurve curve = AnimationCurve::FromJson(json);
    EXPECT_EQ(curve.Keys(), (std::vector<Keyframe>{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}}));
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.25f, 1e-5f);
    EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": []})")).Keys().empty());

    // Each text is well-formed JSON of the wrong shape. That matters because parsing also happens
    // inside EXPECT_THROW, where a syntax error would pass for the failure wanted from FromJson.
    const char* malformed[] = {R"({})", R"({"keys": [{"value": 1}]})", R"({"keys": [{"time": 1}]})",
                               R"({"keys": [{"time": "soon", "value": 1}]})"};
    for (const char* text : malformed)
        EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse(text)), nlohmann::json::exception)
            << text;
}

} // namespace
} // namespace Engine
