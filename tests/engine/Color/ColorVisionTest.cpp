#include "engine/Color/ColorVision.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Vision = ColorVision::Vision;

void ExpectNear(glm::dvec3 actual, glm::dvec3 expected, double tolerance) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << "component " << axis;
}

// Sharma, Wu and Dalal (2005), table 1: pairs picked for the formula's traps (the hue wrap of pairs 9-15,
// greys, the blue rotation term, dark colours).
TEST(ColorVisionTest, Ciede2000GivesThePublishedDifferencesOfTheSharmaPairsEitherWayRound) {
    const struct {
        int pair;
        glm::dvec3 first, second;
        double difference;
    } pairs[] = {
        {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {4, {50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {9, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {11, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {13, {50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {16, {50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {17, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {21, {50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
        {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {29, {22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {34, {2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& [pair, first, second, difference] : pairs) {
        EXPECT_NEAR(ColorVision::Ciede2000(first, second), difference, 1e-4) << "pair " << pair;
        EXPECT_NEAR(ColorVision::Ciede2000(second, first), difference, 1e-4) << "pair " << pair;
    }
    EXPECT_EQ(ColorVision::Ciede2000({40.0, 10.0, -20.0}, {40.0, 10.0, -20.0}), 0.0);
}

TEST(ColorVisionTest, LabOfSrgbColoursUnderD65) {
    ExpectNear(ColorVision::ToLab({1.0, 1.0, 1.0}), {100.0, 0.0, 0.0}, 1e-9);
    ExpectNear(ColorVision::ToLab({0.0, 0.0, 0.0}), {0.0, 0.0, 0.0}, 1e-9);
    ExpectNear(ColorVision::ToLab({1.0, 0.0, 0.0}), {53.2408, 80.0925, 67.2032}, 1e-2);
    // Past the sRGB curve's knee and on its straight start.
    ExpectNear(ColorVision::ToLinear({0.5, 0.04, 1.0}), {0.2140411, 0.0030960, 1.0}, 1e-6);
    ExpectNear(ColorVision::ToSrgb(ColorVision::ToLinear({0.2, 0.6, 0.9})), {0.2, 0.6, 0.9}, 1e-12);
}

// The matrices act on linear light column by column: a primary comes out as its column, so a swap of rows
// and columns, or a simulation in encoded values, shows.
TEST(ColorVisionTest, MachadoSimulationMapsPrimariesThroughItsColumnsAndKeepsGreys) {
    ExpectNear(ColorVision::Simulate({1.0, 0.0, 0.0}, Vision::Protanopia),
               ColorVision::ToSrgb({0.152286, 0.114503, 0.0}), 1e-9);
    ExpectNear(ColorVision::Simulate({0.0, 1.0, 0.0}, Vision::Deuteranopia),
               ColorVision::ToSrgb({0.860646, 0.672501, 0.042940}), 1e-9);
    ExpectNear(ColorVision::Simulate({0.0, 1.0, 0.0}, Vision::Tritanopia),
               ColorVision::ToSrgb({0.0, 0.930809, 0.691367}), 1e-9);
    for (const Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia})
        ExpectNear(ColorVision::Simulate({0.5, 0.5, 0.5}, vision), {0.5, 0.5, 0.5}, 1e-3);
    // Red and green that differ plainly look nearly alike to a dichromat of the red-green kind.
    const glm::dvec3 red{0.8, 0.3, 0.1}, olive{0.55, 0.5, 0.1};
    EXPECT_GT(ColorVision::Difference(red, olive), 30.0);
    EXPECT_LT(ColorVision::Difference(red, olive, Vision::Deuteranopia), 3.0);
}

TEST(ColorVisionTest, ContrastRatioRunsFromOneToTwentyOneWhicheverColourComesFirst) {
    EXPECT_NEAR(ColorVision::ContrastRatio({1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}), 21.0, 1e-3);
    EXPECT_NEAR(ColorVision::ContrastRatio({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}), 21.0, 1e-3);
    EXPECT_NEAR(ColorVision::ContrastRatio({0.3, 0.6, 0.2}, {0.3, 0.6, 0.2}), 1.0, 1e-12);
    // #767676 on white is the lightest grey that passes 4.5:1.
    EXPECT_NEAR(ColorVision::ContrastRatio(glm::dvec3(118.0 / 255.0), {1.0, 1.0, 1.0}), 4.54, 0.01);
}

} // namespace
} // namespace Engine
