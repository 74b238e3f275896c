/*
 * Converts sRGB colours to linear light, Lab and simulated colour-blind vision, and measures how
 * far apart two colours are. Difference chains most of it: Simulate works on linear light and
 * encodes back to sRGB, ToLab decodes again and goes through XYZ, and Ciede2000 compares the two
 * Lab values. ContrastRatio needs only the Y row of the XYZ matrix. Nothing here holds state, so
 * calls can come in any order.
 */
#include "engine/Color/ColorVision.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

// A 3x3 matrix by its rows.
using Rows = std::array<glm::dvec3, 3>;

glm::dvec3 Times(const Rows& rows, glm::dvec3 vector) {
    return {glm::dot(rows[0], vector), glm::dot(rows[1], vector), glm::dot(rows[2], vector)};
}

// Linear sRGB to CIE XYZ.
constexpr Rows TO_XYZ{{{0.4124564, 0.3575761, 0.1804375},
                       {0.2126729, 0.7151522, 0.0721750},
                       {0.0193339, 0.1191920, 0.9503041}}};

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Rows PROTANOPIA{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Rows DEUTERANOPIA{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Rows TRITANOPIA{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double Decode(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Encode(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

// A cube root, replaced near black by a straight line that meets it at EPSILON. A ratio of 0 gives
// 16/116, which ToLab turns into an L* of exactly 116 * 16/116 - 16 = 0.
double LabCurve(double ratio) {
    constexpr double EPSILON = 216.0 / 24389.0, KAPPA = 24389.0 / 27.0;
    return ratio > EPSILON ? std::cbrt(ratio) : (KAPPA * ratio + 16.0) / 116.0;
}

double Radians(double degrees) {
    return degrees * glm::pi<double>() / 180.0;
}

// Hue angle in degrees, [0, 360); a grey has hue 0.
double Hue(double a, double b) {
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double degrees = std::atan2(b, a) * 180.0 / glm::pi<double>();
    // atan2 gives -180 to 180, so straight down the b axis comes out as -90 and becomes 270.
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// The weight by which chroma near 25 and above counts: C^7 / (C^7 + 25^7), square-rooted.
double ChromaWeight(double chroma) {
    const double power = std::pow(chroma, 7.0);
    return std::sqrt(power / (power + std::pow(25.0, 7.0)));
}

} // namespace

glm::dvec3 ColorVision::ToLinear(glm::dvec3 srgb) {
    return {Decode(srgb.x), Decode(srgb.y), Decode(srgb.z)};
}

glm::dvec3 ColorVision::ToSrgb(glm::dvec3 linear) {
    return {Encode(linear.x), Encode(linear.y), Encode(linear.z)};
}

glm::dvec3 ColorVision::ToLab(glm::dvec3 srgb) {
    // The white of the same matrix, so white has no a* or b* at all.
    const glm::dvec3 white = Times(TO_XYZ, glm::dvec3(1.0));
    // White has ratios of 1 here, which gives L* = 116 - 16 = 100.
    const glm::dvec3 xyz = Times(TO_XYZ, ToLinear(srgb)) / white;
    const glm::dvec3 f{LabCurve(xyz.x), LabCurve(xyz.y), LabCurve(xyz.z)};
    return {116.0 * f.y - 16.0, 500.0 * (f.x - f.y), 200.0 * (f.y - f.z)};
}

glm::dvec3 ColorVision::Simulate(glm::dvec3 srgb, Vision vision) {
    const Rows* matrix = nullptr;
    switch (vision) {
    case Vision::Normal:
        // Returned as given, without the clamp or the round trip through linear light.
        return srgb;
    case Vision::Protanopia:
        matrix = &PROTANOPIA;
        break;
    case Vision::Deuteranopia:
        matrix = &DEUTERANOPIA;
        break;
    case Vision::Tritanopia:
        matrix = &TRITANOPIA;
        break;
    }
    // What the simulation sends out of the screen's range is what the screen would clip.
    return ToSrgb(glm::clamp(Times(*matrix, ToLinear(srgb)), 0.0, 1.0));
}

// As Sharma, Wu and Dalal (2005) write it out, hue wrap and all.
double ColorVision::Ciede2000(glm::dvec3 lab1, glm::dvec3 lab2) {
    const double meanChroma = (std::hypot(lab1.y, lab1.z) + std::hypot(lab2.y, lab2.z)) / 2.0;
    // Stretches a* for weak colours: by 1.5 at chroma 0, about 1.15 at 25, and hardly at all for
    // strong ones.
    const double g = 0.5 * (1.0 - ChromaWeight(meanChroma));
    const double a1 = (1.0 + g) * lab1.y, a2 = (1.0 + g) * lab2.y;
    const double c1 = std::hypot(a1, lab1.z), c2 = std::hypot(a2, lab2.z);
    const double h1 = Hue(a1, lab1.z), h2 = Hue(a2, lab2.z);
    // When either colour is grey its hue means nothing, so the hue difference is dropped.
    const bool grey = c1 * c2 == 0.0;

    // Takes the short way round the circle: from 350 to 10 the plain difference is -340, which
    // becomes +20.
    double hueStep = h2 - h1;
    if (grey)
        hueStep = 0.0;
    else if (hueStep > 180.0)
        hueStep -= 360.0;
    else if (hueStep < -180.0)
        hueStep += 360.0;
    const double deltaL = lab2.x - lab1.x;
    const double deltaC = c2 - c1;
    const double deltaH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(hueStep) / 2.0);

    const double meanL = (lab1.x + lab2.x) / 2.0;
    const double meanC = (c1 + c2) / 2.0;
    // The mean also has to lie on the short side: 350 and 10 sum to 360 and are more than 180
    // apart, so the mean is 0 and not 180. With a grey the sum stays as it is, since the grey adds
    // 0 and leaves the other colour's hue.
    double meanHue = h1 + h2;
    if (!grey && std::abs(h1 - h2) <= 180.0)
        meanHue /= 2.0;
    else if (!grey)
        meanHue = meanHue < 360.0 ? (meanHue + 360.0) / 2.0 : (meanHue - 360.0) / 2.0;

    const double t = 1.0 - 0.17 * std::cos(Radians(meanHue - 30.0)) +
                     0.24 * std::cos(Radians(2.0 * meanHue)) + 0.32 * std::cos(Radians(3.0 * meanHue + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * meanHue - 63.0));
    // A bump of at most 30 degrees around hue 275, in the blues; far from there the rotation term
    // fades to nothing and chroma and hue differences count separately.
    const double rotation = 30.0 * std::exp(-std::pow((meanHue - 275.0) / 25.0, 2.0));
    const double rotationTerm = -std::sin(Radians(2.0 * rotation)) * 2.0 * ChromaWeight(meanC);
    const double lightDistance = (meanL - 50.0) * (meanL - 50.0);
    // Lightness differences count in full at a mean L* of 50 and less towards both ends: at 100
    // the divisor is about 1.75.
    const double sl = 1.0 + 0.015 * lightDistance / std::sqrt(20.0 + lightDistance);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double l = deltaL / sl, c = deltaC / sc, h = deltaH / sh;
    return std::sqrt(l * l + c * c + h * h + rotationTerm * c * h);
}

double ColorVision::Difference(glm::dvec3 srgb1, glm::dvec3 srgb2, Vision vision) {
    return Ciede2000(ToLab(Simulate(srgb1, vision)), ToLab(Simulate(srgb2, vision)));
}

double ColorVision::Luminance(glm::dvec3 srgb) {
    return Times(TO_XYZ, ToLinear(srgb)).y;
}

// The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21, and equal
// colours give 1.
double ColorVision::ContrastRatio(glm::dvec3 srgb1, glm::dvec3 srgb2) {
    const double l1 = Luminance(srgb1), l2 = Luminance(srgb2);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

} // namespace Engine
