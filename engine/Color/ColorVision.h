#pragma once

#include <glm/glm.hpp>

namespace Engine {

// How colours look to people and how far apart they look: sRGB encoding, CIELAB (D65), the CIEDE2000
// difference and dichromat vision as Machado, Oliveira and Fernandes (2009) simulate it at full severity.
// Colours are sRGB-encoded values in [0, 1], as the screen shows them, unless a name says linear.
class ColorVision {
public:
    enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

    static glm::dvec3 ToLinear(glm::dvec3 srgb);
    static glm::dvec3 ToSrgb(glm::dvec3 linear);
    // L*, a*, b* under the D65 white.
    static glm::dvec3 ToLab(glm::dvec3 srgb);
    // The colour as a person with that vision sees it; the simulation works on linear light.
    static glm::dvec3 Simulate(glm::dvec3 srgb, Vision vision);
    static double Ciede2000(glm::dvec3 lab1, glm::dvec3 lab2);
    // CIEDE2000 between two colours as seen with the vision.
    static double Difference(glm::dvec3 srgb1, glm::dvec3 srgb2, Vision vision = Vision::Normal);
    // Relative luminance of the colour, 0 for black to 1 for white.
    static double Luminance(glm::dvec3 srgb);
    // The contrast ratio of two colours, 1 to 21, whichever is lighter.
    static double ContrastRatio(glm::dvec3 srgb1, glm::dvec3 srgb2);
};

} // namespace Engine
