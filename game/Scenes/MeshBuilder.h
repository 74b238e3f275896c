#pragma once

#include "engine/Render/MeshData.h"

#include <glm/glm.hpp>

#include <functional>
#include <span>

namespace Game {

// Builds the garden's meshes out of a few solid shapes, each with smooth normals of its own. Local frame as
// the play camera sees it: x right, y up the screen, z away from the viewer, so a shape stands out of the
// board towards -z.
class MeshBuilder {
public:
    // A radius factor by angle (radians) round an axis, for shapes that are not round.
    using Outline = std::function<float(float angle)>;
    // A point of a sheet at (u, v) in [0, 1]^2.
    using SheetPoint = std::function<glm::vec3(float u, float v)>;

    // The surface swept by profile points (radius, distance along axis) turned about the axis through
    // origin, the profile walked with the solid on its left. Radii are scaled by outline.
    MeshBuilder& Revolve(std::span<const glm::vec2> profile, int segments, glm::vec3 origin = glm::vec3(0.0f),
                         glm::vec3 axis = {0.0f, 0.0f, -1.0f}, const Outline& outline = {});
    // A box, turned by Euler angles in degrees about its centre.
    MeshBuilder& Box(glm::vec3 centre, glm::vec3 halfSize, glm::vec3 eulerDegrees = glm::vec3(0.0f));
    // A flat plate from z = back to z = front (front < back, towards the viewer) over an outline that is
    // star-shaped about centre, its points counter-clockwise on screen.
    MeshBuilder& Plate(std::span<const glm::vec2> outline, glm::vec2 centre, float back, float front);
    // A grid of cells over a sheet seen from -z, drawn on that side only.
    MeshBuilder& Sheet(const SheetPoint& point, int cellsU, int cellsV);

    MeshBuilder& Append(const Engine::MeshData& other, glm::vec3 offset, float scale = 1.0f);
    Engine::MeshData Build() { return std::move(_mesh); }

    // A rounded rectangle's outline about its centre, counter-clockwise from the right.
    static std::vector<glm::vec2> RoundedRectangle(glm::vec2 halfSize, float radius, int cornerSegments = 6);

private:
    // Normals of the vertices from `first` on, averaged over the triangles that use them.
    void SmoothNormals(uint32_t first, size_t firstIndex);

    Engine::MeshData _mesh;
};

} // namespace Game
