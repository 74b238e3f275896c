#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Triangles by index, each wound so that the cross product of its first two edges points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    // Adds the triangle wound to face outward; a triangle without area (a pole of a sphere) is left out.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);
    uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
};

} // namespace Engine
